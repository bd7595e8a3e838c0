// The regular file the reader takes from the system, on real files, folders,
// FIFOs and devices.
#include "support/BmpFile.h"

#include "platform/RegularFile.h"
#include "platform/posix/PathBytes.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Bytes(const std::u16string& path) {
    return BytesFromPath(path);
}

TEST(RegularFile, OpensOnlyRegularFilesAndSaysWhyNot) {
    TempFiles files;
    const std::u16string regular = files.Write("picture.bmp", {'0', '1', '2', '3'});
    const std::u16string folder = files.Path("folder.bmp");
    // The folder must really exist: a missing one would be refused with ENOENT's text, not the
    // EISDIR text expected below.
    ASSERT_EQ(mkdir(Bytes(folder).c_str(), 0755), 0);
    // Opened for reading with no writer, a FIFO would block for good.
    const std::u16string fifo = files.Path("fifo.bmp");
    ASSERT_EQ(mkfifo(Bytes(fifo).c_str(), 0644), 0);
    // Its bytes reach the file system as they are.
    const std::string latin1Bytes = Bytes(files.Path("lat")) + "\xe9.bmp";
    std::ofstream(latin1Bytes) << 'x';
    const std::u16string latin1 = PathFromBytes(latin1Bytes);
    struct Case {
        const char* what;
        std::u16string path;
        bool opens;
        // Empty when the file opens, and also for a FIFO or a device, which are refused without a
        // system error's text.
        std::string refusal;
    };
    // The last path, cut at its NUL as a C string, would name the existing picture.bmp and open;
    // EINVAL's text shows that the whole name was judged.
    const Case cases[] = {
        {"a regular file", regular, true, ""},
        {"a name that is not UTF-8", latin1, true, ""},
        {"a missing file", files.Path("missing.bmp"), false, std::strerror(ENOENT)},
        {"a folder", folder, false, std::strerror(EISDIR)},
        {"a FIFO without a writer", fifo, false, ""},
        {"a device", u"/dev/zero", false, ""},
        {"a name with a NUL", regular + std::u16string(1, u'\0') + u"x", false,
         std::strerror(EINVAL)},
    };
    for (const Case& c : cases) {
        CRegularFile file;
        EXPECT_EQ(file.Open(c.path), c.opens) << c.what;
        EXPECT_EQ(file.Refusal(), c.refusal) << c.what;
    }
}

TEST(RegularFile, ReadsAsFarAsTheFileGoes) {
    TempFiles files;
    CRegularFile file;
    ASSERT_TRUE(
        file.Open(files.Write("ten.bmp", {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'})));
    EXPECT_EQ(file.Size(), 10u);
    struct Case {
        std::uint64_t offset;
        std::size_t length;
        std::string read;
    };
    // The file holds 10 bytes: 6 + 4 stops exactly at its end, 8 + 6 runs past it and yields the 2
    // bytes left, and offsets 10 and 2147483648 yield none.
    for (const Case& c : {Case{0, 4, "0123"}, Case{6, 4, "6789"}, Case{8, 6, "89"}, Case{10, 4, ""},
                          Case{1u << 31, 4, ""}, Case{3, 0, ""}}) {
        std::string into(c.length, '\0');
        const std::size_t got =
            file.ReadAt(c.offset, reinterpret_cast<unsigned char*>(into.data()), c.length);
        // Only the first got bytes are compared, so a read at 8 that claimed 6 bytes would bring
        // NULs after "89" and fail.
        EXPECT_EQ(into.substr(0, got), c.read) << "at " << c.offset << ", " << c.length;
    }
    // A file grown since it was opened is read on.
    files.Write("ten.bmp", {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 'b'});
    // Asked of the same object without another Open, so the size cannot be the 10 seen before,
    // kept from then.
    EXPECT_EQ(file.Size(), 12u);
}

TEST(RegularFile, SeveralThreadsReadAtOnce) {
    constexpr std::size_t kSlice = 256 * 1024;
    constexpr unsigned kThreads = 4;
    std::vector<unsigned char> bytes(kSlice * kThreads);
    // i * 7 alone repeats every 256 bytes and would make all slices alike. With i / 251 added,
    // slice 0 starts with 0 and slice 1 with 1044 mod 256 = 20, so a slice read from the wrong
    // offset shows.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
    TempFiles files;
    CRegularFile file;
    ASSERT_TRUE(file.Open(files.Write("large.bmp", bytes)));
    std::vector<unsigned char> read(bytes.size());
    std::vector<std::size_t> counts(kThreads);
    std::vector<std::thread> readers;
    // Thread t writes only counts[t] and its own slice of read, both sized beforehand, so no lock
    // is needed; t is copied because the loop goes on changing it.
    for (unsigned t = 0; t < kThreads; ++t)
        readers.emplace_back(
            [&, t] { counts[t] = file.ReadAt(t * kSlice, read.data() + t * kSlice, kSlice); });
    // The results may be looked at only after every join.
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(counts, std::vector<std::size_t>(kThreads, kSlice));
    EXPECT_TRUE(read == bytes);
}

} // namespace
