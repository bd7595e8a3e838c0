#include "support/GLWindow.h"

#include "platform/GLPlatform.h"

#include <cstring>

namespace {

PROC WithoutActiveTexture(const char* name, PROC found) {
    return std::strcmp(name, "glActiveTexture") == 0 ? nullptr : found;
}
PROC WithoutCoreCompile(const char* name, PROC found) {
    return std::strcmp(name, "glCompileShader") == 0 ? nullptr : found;
}

TEST(GLProcTable, RealLookUpFillsAllEntriesInOrder) {
    GLWindow window(32, 32);
    ASSERT_TRUE(window.Open());
    CGLProcTable table;
    std::u16string missing = u"stale";
    ASSERT_TRUE(table.Load(missing));
    EXPECT_TRUE(missing.empty());
    for (std::size_t i = 0; i < CGLProcTable::kEntryCount; ++i)
        EXPECT_TRUE(table.IsLoaded(i)) << CGLProcTable::kNames[i];
    EXPECT_STREQ(CGLProcTable::kNames[3], "glCompileShader");
    EXPECT_STREQ(CGLProcTable::kNames[13], "glActiveTexture");
}

TEST(GLProcTable, FirstMissingNameStopsTheLoad) {
    GLWindow window(32, 32);
    ASSERT_TRUE(window.Open());
    struct Case {
        ProcAddressOverride lookUp;
        const char16_t* name;
        std::size_t filled;
    };
    for (const Case& c : {Case{WithoutActiveTexture, u"glActiveTexture", 13},
                          Case{WithoutCoreCompile, u"glCompileShader", 3}}) {
        CGLProcTable table;
        std::u16string missing;
        SetProcAddressOverride(c.lookUp);
        EXPECT_FALSE(table.Load(missing));
        SetProcAddressOverride(nullptr);
        EXPECT_EQ(missing, c.name);
        for (std::size_t i = 0; i < CGLProcTable::kEntryCount; ++i)
            EXPECT_EQ(table.IsLoaded(i), i < c.filled) << CGLProcTable::kNames[i];
    }
}

TEST(GLProcTable, CallsOnEmptyEntriesDoNothing) {
    GLWindow window(32, 32);
    ASSERT_TRUE(window.Open());
    const CGLProcTable empty;
    EXPECT_EQ(empty.CreateProgramObject(), 0u);
    EXPECT_EQ(empty.CreateShaderObject(0x8B30), 0u);
    EXPECT_EQ(empty.GetUniformLocation(1, "texture1"), 0);
    GLsizei length = 7;
    empty.GetInfoLog(1, 0, &length, nullptr);
    EXPECT_EQ(length, 7);
    empty.UseProgramObject(1);
    empty.ActiveTexture(0x84C1);
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(unit, 0x84C0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
