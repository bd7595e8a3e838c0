#include "startup/linux/CommandLineFiles.h"

#include "platform/posix/PathBytes.h"
#include "platform/posix/Printable.h"
#include "startup/linux/ProgramName.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

constexpr char kSignature[2] = {'B', 'M'};

// Why the file cannot be a picture, or empty when it may be one.
std::string Unusable(const std::string& name) {
    const std::string quoted = "'" + Printable(name) + "'";
    // As the reader opens it: never waiting for a FIFO's writer.
    const int fd = open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return "cannot open " + quoted + ": " + std::strerror(errno);
    struct stat info {};
    char start[sizeof kSignature] = {};
    std::string why;
    if (fstat(fd, &info) != 0 || (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode)))
        why = quoted + " is not a regular file";
    else if (S_ISDIR(info.st_mode))
        why = "cannot open " + quoted + ": " + std::strerror(EISDIR);
    else if (read(fd, start, sizeof start) != sizeof start ||
             std::memcmp(start, kSignature, sizeof kSignature) != 0)
        why = quoted + " is not a BMP file";
    close(fd);
    return why;
}

} // namespace

void ReportUnusablePictures(const std::vector<std::u16string>& paths) {
    for (const std::u16string& path : paths)
        if (const std::string why = Unusable(BytesFromPath(path)); !why.empty())
            std::fprintf(stderr, "%s: %s\n", kProgramName, why.c_str());
}
