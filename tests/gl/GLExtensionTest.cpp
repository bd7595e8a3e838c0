#include "support/GLWindow.h"

#include "support/DriverOverrides.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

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

// Drivers end the list differently: Mesa with a space after the last name,
// Wine's (which adds its own WGL names after the driver's) on the last name
// itself, with nothing after it. Either way the last name is found.
TEST(GLContext, TheLastListedExtensionIsFound) {
    GLWindow window(32, 32);
    ASSERT_TRUE(window.Open(false));
    const auto* listed = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    ASSERT_NE(listed, nullptr);
    std::string_view list(listed);
    list = list.substr(0, list.find_last_not_of(' ') + 1);
    const std::string last(list.substr(list.rfind(' ') + 1));
    ASSERT_FALSE(last.empty()) << "no extension listed: \"" << listed << '"';
    EXPECT_TRUE(window.context.HasExtension(last.c_str()))
        << last << " ends the list \"..."
        << list.substr(list.size() - std::min<std::size_t>(list.size(), 80)) << '"';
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
