#include "platform/win32/SystemApi.h"

#include "support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <string>

namespace {
constexpr wchar_t kPipe[] = L"\\\\.\\pipe\\velmora-upload-test";
} // namespace

struct CNonRegularFiles::Impl {
    HANDLE pipe = INVALID_HANDLE_VALUE;
    ~Impl() {
        if (pipe != INVALID_HANDLE_VALUE)
            ::CloseHandle(pipe);
    }
};

CNonRegularFiles::CNonRegularFiles() : m_impl(std::make_unique<Impl>()) {}

CNonRegularFiles::~CNonRegularFiles() = default;

// No sockets or links to devices here: a device has a name of its own.
void CNonRegularFiles::Make(const std::filesystem::path& folder) {
    const std::filesystem::path sub = folder / "folder.bmp";
    ASSERT_TRUE(std::filesystem::create_directory(sub));
    // A pipe with its server waiting: opened, a read would wait for good.
    m_impl->pipe =
        ::CreateNamedPipeW(kPipe, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 0, 0, 0, nullptr);
    ASSERT_NE(m_impl->pipe, INVALID_HANDLE_VALUE);
    m_paths = {sub.u16string(), reinterpret_cast<const char16_t*>(kPipe), u"NUL", u"\\\\.\\NUL",
               u"CONIN$"};
}
