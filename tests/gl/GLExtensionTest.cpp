#include "support/GLWindow.h"

#include "support/DriverOverrides.h"

#include <cstdio>
#include <cstdlib>

namespace {

TEST(GLContext, HasExtensionIsASubstringSearch) {
    GLWindow window(32, 32);
    ASSERT_TRUE(window.Open());
    EXPECT_TRUE(window.context.HasExtension("GL_ARB_fragment_shader"));
    EXPECT_TRUE(window.context.HasExtension("GL_ARB_vertex_shader"));
    // Found inside longer listed names, without any word-boundary test.
    EXPECT_TRUE(window.context.HasExtension("ARB_fragment_shade"));
    EXPECT_TRUE(window.context.HasExtension("_shader_obj"));
    EXPECT_FALSE(window.context.HasExtension("GL_VELMORA_no_such_extension"));
}

// Mesa reads the override once per process, so each case runs in a process
// of its own.
TEST(GLContext, DriverWithoutShaderExtensionsAnswersFalse) {
    struct Case {
        DriverOverride driver;
        const char* extension;
    };
    const Case cases[] = {
        {{"", "-GL_ARB_fragment_shader"}, "GL_ARB_fragment_shader"},
        {{"", "-GL_ARB_vertex_shader"}, "GL_ARB_vertex_shader"},
    };
    ForEachDriverOverride(cases, [](const Case& c) {
        EXPECT_EXIT(
            {
                GLWindow window(32, 32);
                const bool opened = window.Open(false);
                std::fprintf(stderr, "opened=%d present=%d\n", opened,
                             window.context.HasExtension(c.extension));
                std::_Exit(0);
            },
            ::testing::ExitedWithCode(0), "opened=1 present=0");
    });
}

} // namespace
