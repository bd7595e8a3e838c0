#include "platform/FileOpen.h"

#include "platform/posix/PathBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::FILE* OpenWidePath(std::u16string_view path, const char* mode) {
    const std::string name = BytesFromPath(path);
    // A name with an embedded NUL would open some other file.
    if (name.empty() || name.find('\0') != std::string::npos)
        return nullptr;
    // Only a regular file is a picture: a FIFO, a device or a socket could block
    // the window for good or never end. The open itself must not wait for a
    // FIFO's writer, and the descriptor stays non-blocking, so that a file that
    // only looks regular but has nothing ready reads as a short one.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, mode);
    if (!file)
        ::close(fd);
    return file;
}
