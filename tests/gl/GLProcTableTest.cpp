/*
 * Checks how CGLProcTable fills its entries: in a fixed order, up to the first name it cannot get,
 * which Load hands back. The same load runs against the real driver, against drivers narrowed by
 * overrides in child processes, and with single names taken out of the look-up. GL calls need a
 * current context, so each test opens a GLWindow before it touches a table.
 */
#include "support/GLWindow.h"

#include "support/DriverOverrides.h"
#include "support/Messages.h"
#include "support/Seams.h"

#include "platform/GLPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

namespace {

// Lets found addresses through and blanks a single name, so the entries ahead of it still load
// from the driver.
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
    // Not empty at the start, so the check below shows that a full load clears it.
    std::u16string missing = u"stale";
    ASSERT_TRUE(table.Load(missing));
    EXPECT_TRUE(missing.empty());
    for (std::size_t i = 0; i < CGLProcTable::kEntryCount; ++i)
        EXPECT_TRUE(table.IsLoaded(i)) << CGLProcTable::Name(i);
    // The position here is the entry's index, and the counts further down follow from it:
    // glCompileShader at 3 leaves 3 entries filled, glActiveTexture at 13 leaves 13.
    const char* const expected[] = {
        "glCreateProgramObjectARB", "glCreateShaderObjectARB", "glShaderSourceARB",
        "glCompileShader",          "glAttachObjectARB",       "glLinkProgramARB",
        "glUseProgramObjectARB",    "glDeleteObjectARB",       "glGetInfoLogARB",
        "glGetUniformLocationARB",  "glGetAttribLocationARB",  "glUniform1iARB",
        "glUniform1fARB",           "glActiveTexture",
    };
    ASSERT_EQ(std::size(expected), CGLProcTable::kEntryCount);
    for (std::size_t i = 0; i < CGLProcTable::kEntryCount; ++i)
        EXPECT_STREQ(CGLProcTable::Name(i), expected[i]);
}

// What the real driver offers decides, not whatever address GLX or WGL hands out:
// each case runs in a process of its own, since Mesa reads its overrides once. A
// core name comes with its version exactly, or with its extension.
TEST(GLProcTable, NamesTheDriverDoesNotOfferAreMissing) {
    struct Case {
        DriverOverride driver;
        const char* report;
    };
    const Case cases[] = {
        {{"", "-GL_ARB_shader_objects"}, "missing=glCreateProgramObjectARB filled=0"},
        {{"", "-GL_ARB_vertex_shader"}, "missing=glCompileShader filled=3"},
        {{"2.0", ""}, "missing= filled=14"},
        // Multitexture's core version; the compile's core name needs 2.0.
        {{"1.3", ""}, "missing=glCompileShader filled=3"},
    };
    ForEachDriverOverride(cases, [](const Case& c) {
        const auto load = [] {
            GLWindow window(32, 32);
            if (!window.Open(false))
                std::_Exit(2);
            CGLProcTable table;
            std::u16string missing;
            table.Load(missing);
            std::size_t filled = 0;
            while (filled < CGLProcTable::kEntryCount && table.IsLoaded(filled))
                ++filled;
            std::fprintf(stderr, "missing=%s filled=%zu\n", Narrow(missing).c_str(), filled);
            // EXPECT_EXIT needs the statement to end the process. _Exit need not flush stdio
            // buffers, but stderr is not fully buffered, so the report still gets out.
            std::_Exit(0);
        };
        EXPECT_EXIT(load(), ::testing::ExitedWithCode(0), c.report);
    });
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
        {
            const ScopedProcAddresses driver(c.lookUp);
            EXPECT_FALSE(table.Load(missing));
        }
        EXPECT_EQ(missing, c.name);
        // With 3 filled, indexes 0 to 2 must be loaded and 3 to 13 empty, later names the look-up
        // would have found included.
        for (std::size_t i = 0; i < CGLProcTable::kEntryCount; ++i)
            EXPECT_EQ(table.IsLoaded(i), i < c.filled) << CGLProcTable::Name(i);
    }
}

TEST(GLProcTable, CallsOnEmptyEntriesDoNothing) {
    GLWindow window(32, 32);
    ASSERT_TRUE(window.Open());
    const CGLProcTable empty;
    EXPECT_EQ(empty.CreateProgramObject(), 0u);
    EXPECT_EQ(empty.CreateShaderObject(0x8B30), 0u);
    EXPECT_EQ(empty.GetUniformLocation(1, "texture1"), 0);
    // An empty entry must not write through the pointer, so 7 has to survive.
    GLsizei length = 7;
    empty.GetInfoLog(1, 0, &length, nullptr);
    EXPECT_EQ(length, 7);
    empty.UseProgramObject(1);
    // Had this reached the driver, the query below would read 0x84C1.
    empty.ActiveTexture(0x84C1);
    GLint unit = 0;
    glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
    EXPECT_EQ(unit, 0x84C0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
