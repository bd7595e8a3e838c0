/*
 * Builds the shader program from its resource and judges it by the pixels it draws and the GL
 * state it leaves. MixAt links, sets both samplers and the factor, draws and reads back the centre
 * pixel. The failure tests alter the info log or the resource through scoped seams. The procedure
 * table outlives each test, so the fixture loads it again at the end.
 */
#include "support/GLWindow.h"
#include "support/Pictures.h"
#include "support/Seams.h"

#include "gl/ShaderProgram.h"
#include "gl/Texture.h"
#include "platform/GLPlatform.h"
#include "platform/Resource.h"

#include <cstring>

namespace {

constexpr int kSize = 64;

class ShaderProgramTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(window.Open()); }
    // Runs while the window still exists, and replaces whatever a test loaded into the table under
    // an override.
    void TearDown() override {
        std::u16string missing;
        GetProcTable().Load(missing);
    }

    // Draws the full-surface rectangle with texture1 = red-ish, texture2 = blue-ish.
    Rgb MixAt(CShaderProgram& program, float f) {
        program.Link();
        // Units run against the order of the names, so mixing the two up shows as a wrong colour.
        EXPECT_TRUE(program.SetSampler("texture1", first.GetId(), 1));
        EXPECT_TRUE(program.SetSampler("texture2", second.GetId(), 0));
        EXPECT_TRUE(program.SetFloat("fInterpValue", f));
        glClear(GL_COLOR_BUFFER_BIT);
        glBegin(GL_QUADS);
        glTexCoord2f(0.5f, 0.5f);
        glVertex2f(-1, -1);
        glVertex2f(1, -1);
        glVertex2f(1, 1);
        glVertex2f(-1, 1);
        glEnd();
        return window.At(window.ReadBack(), kSize / 2, kSize / 2);
    }

    // Declared before the textures, so it is destroyed after them.
    GLWindow window{kSize, kSize};
    CTexture first, second;
};

TEST_F(ShaderProgramTest, BuiltInShaderBlendsTheTwoSamplers) {
    const Picture red = SolidPicture(4, 4, {200, 40, 10});
    const Picture blue = SolidPicture(4, 4, {20, 60, 220});
    ASSERT_TRUE(first.Upload(red.width, red.height, red.rows.data()));
    ASSERT_TRUE(second.Upload(blue.width, blue.height, blue.rows.data()));

    CShaderProgram program;
    ASSERT_NE(CShaderProgram::ProgramHandle(), 0u);
    ASSERT_TRUE(program.CreateFromResource(131));
    EXPECT_NE(program.ShaderHandle(), 0u);

    EXPECT_TRUE(Near(MixAt(program, 0.0f), {200, 40, 10}, 1));
    // Halfway: (200 + 20) / 2 = 110, (40 + 60) / 2 = 50, (10 + 220) / 2 = 115.
    EXPECT_TRUE(Near(MixAt(program, 0.5f), {110, 50, 115}, 2));
    // 1/256 of the first colour remains: blue is 220 - 210/256, about 219.2.
    EXPECT_TRUE(Near(MixAt(program, 255.0f / 256.0f), {20, 60, 219}, 2));
}

TEST_F(ShaderProgramTest, UnknownUniformChangesNothingButTheProgram) {
    CShaderProgram program;
    ASSERT_TRUE(program.CreateFromResource(131));
    program.Link();
    const Picture grey = SolidPicture(2, 2, {90, 90, 90});
    ASSERT_TRUE(first.Upload(2, 2, grey.rows.data()));
    // Drops the binding the upload left, so a non-zero one at the end would point to the failed
    // SetSampler.
    glBindTexture(GL_TEXTURE_2D, 0);

    // Each setter makes the program current before it looks the name up.
    constexpr GLenum kCurrentProgram = 0x8B8D;
    GLint current = -1;
    // With no program current, the handle read back must come from the setter under test.
    GetProcTable().UseProgramObject(0);
    EXPECT_FALSE(program.SetSampler("texture3", first.GetId(), 2));
    glGetIntegerv(kCurrentProgram, &current);
    EXPECT_EQ(GLuint(current), CShaderProgram::ProgramHandle()) << "after SetSampler";
    GetProcTable().UseProgramObject(0);
    EXPECT_FALSE(program.SetFloat("fNoSuchValue", 1.0f));
    glGetIntegerv(kCurrentProgram, &current);
    EXPECT_EQ(GLuint(current), CShaderProgram::ProgramHandle()) << "after SetFloat";

    GLint unit = 0, bound = -1;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(unit, 0x84C0);
    EXPECT_EQ(bound, 0);
}

// A driver that writes a note into the log of a shader that compiled.
void ChattyInfoLog(GLuint, GLsizei size, GLsizei* length, char* log) {
    const char note[] = "0:1(1): info: compiled";
    std::strncpy(log, note, static_cast<size_t>(size));
    *length = sizeof note - 1;
}
PROC WithChattyInfoLog(const char* name, PROC found) {
    return std::strcmp(name, "glGetInfoLogARB") == 0 ? reinterpret_cast<PROC>(ChattyInfoLog)
                                                     : found;
}

TEST_F(ShaderProgramTest, AnyInfoLogTextFailsTheBuild) {
    std::u16string missing;
    {
        // The override ends with this block, but the table keeps the address it loaded, so the
        // build below still gets the chatty log.
        const ScopedProcAddresses driver(WithChattyInfoLog);
        ASSERT_TRUE(GetProcTable().Load(missing));
    }
    CShaderProgram program;
    EXPECT_FALSE(program.CreateFromResource(131));
}

// Answers for IDR_DATA with success and no bytes, and with false for other types.
bool NoShaderText(std::string_view type, int, ResourceBytes& out) {
    out = {};
    return type == "IDR_DATA";
}

TEST_F(ShaderProgramTest, MissingShaderResourceFailsTheBuild) {
    const ScopedResources noShader(NoShaderText);
    CShaderProgram program;
    EXPECT_FALSE(program.CreateFromResource(131));
    EXPECT_EQ(program.ShaderHandle(), 0u);
}

} // namespace
