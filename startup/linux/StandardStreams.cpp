/*
 * Fills closed standard descriptors with /dev/null, and reports text that standard output could
 * not take.
 */
#include "startup/linux/StandardStreams.h"

#include "tables/ProgramName.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

void OpenClosedStandardStreams() {
    // Upward order matters: with 0 and 2 closed, 0 is filled first, so the next open returns 2.
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free descriptor is the closed one.
        const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0)
            close(opened);
    }
}

bool FlushStandardOutput() {
    // Cleared so that an earlier write's failure, which only ferror still shows, is not given an
    // unrelated reason.
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout))
        return true;
    const int error = errno;
    std::fprintf(stderr, "%s: write error: %s\n", kProgramName,
                 error != 0 ? std::strerror(error) : "output not written");
    return false;
}
