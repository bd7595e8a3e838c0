#include "support/GLWindow.h"
#include "support/Pictures.h"
#include "support/Seams.h"

#include "gl/Texture.h"
#include "platform/GLPlatform.h"

#include <vector>

namespace {

// The driver's own word on every call that reaches it with an error, through
// the debug output; the one error query of an upload does not clear it.
class DriverErrors {
  public:
    DriverErrors() {
        using Callback =
            void(GLAPIENTRY*)(GLenum, GLenum, GLuint, GLenum, GLsizei, const GLchar*, const void*);
        using SetCallback = void(GLAPIENTRY*)(Callback, const void*);
        // Every context these tests open is 4.3 or later, which brings it.
        auto* set = reinterpret_cast<SetCallback>(wglGetProcAddress("glDebugMessageCallback"));
        if (!set)
            return;
        set(&DriverErrors::Heard, this);
        glEnable(GL_DEBUG_OUTPUT);
        glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
        m_listening = true;
    }
    ~DriverErrors() {
        glDisable(GL_DEBUG_OUTPUT);
        glDisable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    }
    bool Listening() const { return m_listening; }
    std::vector<std::string> errors;

  private:
    static void GLAPIENTRY Heard(GLenum, GLenum type, GLuint, GLenum, GLsizei,
                                 const GLchar* message, const void* self) {
        if (type == GL_DEBUG_TYPE_ERROR)
            static_cast<DriverErrors*>(const_cast<void*>(self))->errors.emplace_back(message);
    }
    bool m_listening = false;
};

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

    // Errors other calls left pending are not the upload's: a good picture
    // loads, and its own failure still shows.
    glEnable(0xFFFF);
    glBindTexture(0xFFFF, 0);
    EXPECT_TRUE(texture.Upload(4, 4, p.rows.data()));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glEnable(0xFFFF);
    EXPECT_FALSE(texture.Upload(4, -4, p.rows.data()));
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

namespace {

// The guard's two answers of the driver, each deciding alone: a proxy that
// refuses a size this driver would take, and a largest side beyond this
// driver's, where only the byte count of the driver's copy stands between the
// size and the driver. Either way the level is never defined, and the driver
// is never handed the size.
TEST_F(TextureTest, SizeChecksHearTheDriverAndKeepWhatItCannotTakeFromIt) {
    DriverErrors heard;
    ASSERT_TRUE(heard.Listening()) << "no debug output in this context";
    const std::vector<unsigned char> pixels(64 * 64 * 3, 0x55);
    struct Case {
        const char* what;
        DriverSizeAnswers answers;
        int width, height;
    };
    for (const Case& c : {
             Case{"a proxy that refuses", {16384, 0}, 64, 64},
             Case{"a proxy that answers another width", {16384, 32}, 64, 64},
             Case{"a four-byte copy past 2 GiB", {1 << 20, 30000}, 30000, 20000},
             Case{"one row past 2 GiB", {1 << 30, 1 << 29}, 1 << 29, 1},
         }) {
        SCOPED_TRACE(c.what);
        const ScopedDriverSizeAnswers driver(c.answers);
        heard.errors.clear();
        EXPECT_FALSE(texture.Upload(c.width, c.height, pixels.data()));
        EXPECT_NE(texture.GetId(), 0u);
        GLint definedWidth = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &definedWidth);
        EXPECT_EQ(definedWidth, 0);
        EXPECT_TRUE(heard.errors.empty()) << heard.errors.front();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
    // The same driver, its proxy taking the size: the level is defined.
    {
        const ScopedDriverSizeAnswers driver({16384, 64});
        EXPECT_TRUE(texture.Upload(64, 64, pixels.data()));
        GLint definedWidth = -1;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &definedWidth);
        EXPECT_EQ(definedWidth, 64);
    }
    // Without the seam, the same listener hears the driver refuse a size.
    heard.errors.clear();
    EXPECT_FALSE(texture.Upload(-1, 2, pixels.data()));
    EXPECT_FALSE(heard.errors.empty());
}

} // namespace
