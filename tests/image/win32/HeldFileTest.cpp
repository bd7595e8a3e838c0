// A picture another program holds open without sharing: Windows refuses every
// other open of it, and the load fails as for a file that cannot be opened,
// silently and with the picture unchanged.
#include "platform/win32/SystemApi.h"

#include "support/BmpFile.h"
#include "support/GLWindow.h"
#include "support/Seams.h"

#include "gl/Texture.h"
#include "image/PictureUpload.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>

namespace {

using HeldHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, decltype(&::CloseHandle)>;

TEST(PictureUploadHeld, FileHeldWithoutSharingFailsSilentlyUntilLetGo) {
    GLWindow window(32, 32);
    ASSERT_TRUE(window.Open());
    CTexture texture;
    TempFiles files;
    MessageLog log;
    ASSERT_TRUE(LoadResourceIntoTexture(129, texture));
    const GLuint old = texture.GetId();
    const std::u16string path = files.Write("held.bmp", BmpFile{}.Bytes());

    HeldHandle held(::CreateFileW(reinterpret_cast<const wchar_t*>(path.c_str()), GENERIC_READ, 0,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                    &::CloseHandle);
    ASSERT_NE(held.get(), INVALID_HANDLE_VALUE);
    EXPECT_FALSE(LoadFileIntoTexture(path, texture));
    EXPECT_TRUE(log.texts.empty());
    EXPECT_EQ(texture.GetId(), old);

    held.reset();
    EXPECT_TRUE(LoadFileIntoTexture(path, texture));
    EXPECT_TRUE(log.texts.empty());
}

} // namespace
