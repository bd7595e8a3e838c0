#include "support/GLWindow.h"
#include "support/Pictures.h"

#include "gl/Texture.h"

namespace {

class TextureTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(window.Open()); }
    GLWindow window{32, 32};
    CTexture texture;
};

TEST_F(TextureTest, UploadReplacesTheOldNameAfterDeletingIt) {
    const Picture a = SolidPicture(3, 2, {10, 20, 30});
    ASSERT_TRUE(texture.Upload(a.width, a.height, a.rows.data()));
    const GLuint old = texture.GetId();
    ASSERT_NE(old, 0u);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

    const Picture b = SolidPicture(5, 7, {40, 50, 60});
    ASSERT_TRUE(texture.Upload(b.width, b.height, b.rows.data()));
    const GLuint replacement = texture.GetId();
    ASSERT_NE(replacement, 0u);
    // Deleting first frees the old name, which the driver may hand out again.
    if (replacement != old) {
        EXPECT_FALSE(glIsTexture(old));
    }

    GLint width = 0, height = 0, bound = 0, filter = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    EXPECT_EQ(GLuint(bound), replacement);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(height, 7);
    EXPECT_EQ(filter, GL_LINEAR);
}

TEST_F(TextureTest, FailedUploadsKeepTheNewName) {
    const Picture p = SolidPicture(4, 4, {1, 2, 3});
    EXPECT_FALSE(texture.Upload(4, -4, p.rows.data()));
    EXPECT_NE(texture.GetId(), 0u);
    EXPECT_FALSE(texture.Upload(-4, 4, p.rows.data()));
    EXPECT_NE(texture.GetId(), 0u);

    // An error another call left pending fails the upload too.
    glEnable(0xFFFF);
    EXPECT_FALSE(texture.Upload(4, 4, p.rows.data()));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(TextureTest, UploadWithoutPixelsDropsTheOldPicture) {
    const Picture p = SolidPicture(4, 4, {1, 2, 3});
    ASSERT_TRUE(texture.Upload(4, 4, p.rows.data()));
    const GLuint old = texture.GetId();
    EXPECT_FALSE(texture.Upload(4, 4, nullptr));
    EXPECT_EQ(texture.GetId(), 0u);
    EXPECT_FALSE(glIsTexture(old));
}

TEST_F(TextureTest, EmptySidesUploadAndReleaseIsRepeatable) {
    const unsigned char none[4] = {};
    for (auto [w, h] : {std::pair{0, 5}, {5, 0}, {0, 0}}) {
        EXPECT_TRUE(texture.Upload(w, h, none)) << w << "x" << h;
        EXPECT_NE(texture.GetId(), 0u);
    }
    texture.Release();
    EXPECT_EQ(texture.GetId(), 0u);
    texture.Release();
    EXPECT_EQ(texture.GetId(), 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
