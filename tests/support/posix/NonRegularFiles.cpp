/*
 * Makes a FIFO, a full FIFO, a folder, a socket and links to devices inside the given folder. Each
 * step asserts, and a failed one returns from Make at once, so the paths are published only after
 * everything exists. The descriptors that keep the socket listening and the full FIFO filled live
 * in Impl until the object goes.
 */
#include "support/NonRegularFiles.h"

#include "support/BmpFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>

struct CNonRegularFiles::Impl {
    // -1 means not open; 0 is a valid descriptor, hence the >= 0 tests.
    int listening = -1;
    int writer = -1;
    ~Impl() {
        if (listening >= 0)
            close(listening);
        if (writer >= 0)
            close(writer);
    }
};

CNonRegularFiles::CNonRegularFiles() : m_impl(std::make_unique<Impl>()) {}

CNonRegularFiles::~CNonRegularFiles() = default;

void CNonRegularFiles::Make(const std::filesystem::path& folder) {
    const std::string dir = folder.string();
    const std::string fifo = dir + "/fifo.bmp";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string sub = dir + "/folder.bmp";
    ASSERT_EQ(mkdir(sub.c_str(), 0700), 0);
    const std::string socketPath = dir + "/socket.bmp";
    m_impl->listening = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(m_impl->listening, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(bind(m_impl->listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(m_impl->listening, 1), 0);
    // A FIFO that already holds a whole picture, its writer still open: it
    // would read as a good file.
    const std::string fullFifo = dir + "/full-fifo.bmp";
    ASSERT_EQ(mkfifo(fullFifo.c_str(), 0600), 0);
    // Opened for reading too: a non-blocking, write-only open fails while no reader exists.
    m_impl->writer = open(fullFifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(m_impl->writer, 0);
    const std::vector<unsigned char> picture = BmpFile::Solid(2, 2, {1, 2, 3}).Bytes();
    ASSERT_EQ(write(m_impl->writer, picture.data(), picture.size()), ssize_t(picture.size()));
    std::vector<std::string> paths = {fifo, fullFifo, sub, socketPath};
    for (const char* device : {"/dev/zero", "/dev/urandom", "/dev/null", "/dev/tty"}) {
        // Adding 5 skips "/dev/", so "/dev/zero" becomes "zero.bmp".
        const std::string link = dir + "/" + (device + 5) + ".bmp";
        ASSERT_EQ(symlink(device, link.c_str()), 0);
        paths.push_back(link);
    }
    for (const std::string& path : paths)
        m_paths.push_back(std::filesystem::path(path).u16string());
}
