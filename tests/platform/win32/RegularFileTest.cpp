// The regular file the reader takes from Windows, on real files, a folder, a
// named pipe and a device: only a disk file opens, and a refused name says
// the system's words for why.
#include "platform/win32/SystemApi.h"

#include "support/BmpFile.h"

#include "platform/RegularFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// The system's words for an error, as the layer gives them.
std::string Words(DWORD error) {
    char* words = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&words), 0, nullptr);
    std::string text(words, length);
    ::LocalFree(words);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.'))
        text.pop_back();
    return text;
}

TEST(RegularFile, OpensOnlyDiskFilesAndSaysWhyNot) {
    TempFiles files;
    const std::u16string regular = files.Write("picture.bmp", {'0', '1', '2', '3'});
    const std::u16string folder = files.Path("folder.bmp");
    ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::path(folder)));
    // A pipe with its server waiting: opened, a read would wait for good.
    const std::u16string pipe = u"\\\\.\\pipe\\velmora-test";
    const HANDLE server =
        ::CreateNamedPipeW(reinterpret_cast<const wchar_t*>(pipe.c_str()), PIPE_ACCESS_DUPLEX,
                           PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    struct Case {
        const char* what;
        std::u16string path;
        bool opens;
        std::string refusal;
    };
    const Case cases[] = {
        {"a regular file", regular, true, ""},
        {"a name beyond ASCII", files.Write("Bild \xc3\xa4.bmp", {'x'}), true, ""},
        {"a missing file", files.Path("missing.bmp"), false, Words(ERROR_FILE_NOT_FOUND)},
        {"a folder", folder, false, Words(ERROR_ACCESS_DENIED)},
        {"a named pipe", pipe, false, ""},
        {"a device", u"NUL", false, ""},
        {"a name with a NUL", regular + std::u16string(1, u'\0') + u"x", false,
         Words(ERROR_INVALID_NAME)},
    };
    for (const Case& c : cases) {
        CRegularFile file;
        EXPECT_EQ(file.Open(c.path), c.opens) << c.what;
        EXPECT_EQ(file.Refusal(), c.refusal) << c.what;
    }
    ::CloseHandle(server);
}

} // namespace
