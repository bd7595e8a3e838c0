#include "platform/RegularFile.h"

#include "platform/posix/PathBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {
// One pread takes at most this much, well below what any system refuses.
constexpr std::size_t kLargestRead = std::size_t{1} << 30;
} // namespace

CRegularFile::~CRegularFile() {
    if (m_handle >= 0)
        ::close(static_cast<int>(m_handle));
}

bool CRegularFile::Open(std::u16string_view path) {
    if (m_handle >= 0) {
        ::close(static_cast<int>(m_handle));
        m_handle = -1;
    }
    m_refusal.clear();
    const std::string name = BytesFromPath(path);
    // A name with an embedded NUL would open some other file.
    if (name.find('\0') != std::string::npos) {
        m_refusal = std::strerror(EINVAL);
        return false;
    }
    // Only a regular file is a picture: a FIFO, a device or a socket could block
    // the window for good or never end. The open itself must not wait for a
    // FIFO's writer, and the descriptor stays non-blocking, so that a file that
    // only looks regular but has nothing ready reads as a short one.
    const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        m_refusal = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        if (S_ISDIR(info.st_mode))
            m_refusal = std::strerror(EISDIR);
        ::close(fd);
        return false;
    }
    m_handle = fd;
    return true;
}

std::uint64_t CRegularFile::Size() const {
    struct stat info {};
    if (m_handle < 0 || ::fstat(static_cast<int>(m_handle), &info) != 0 || info.st_size < 0)
        return 0;
    return static_cast<std::uint64_t>(info.st_size);
}

std::size_t CRegularFile::ReadAt(std::uint64_t offset, unsigned char* into,
                                 std::size_t length) const {
    std::size_t done = 0;
    while (m_handle >= 0 && done < length) {
        const ssize_t got =
            ::pread(static_cast<int>(m_handle), into + done, std::min(length - done, kLargestRead),
                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return done;
}
