// What the layer registers with the system for the run goes with the
// application object, and a new one registers it afresh.
#include "platform/win32/SystemApi.h"

#include "support/TestWindow.h"
#include "support/win32/TestApplication.h"

#include "platform/GLPlatform.h"
#include "platform/win32/GLSurface.h"
#include "platform/win32/Win32Handles.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

bool ClassRegistered(const std::wstring& name) {
    WNDCLASSW info{};
    // Looks the class up under the program's own module; only whether it is found matters, not
    // what info receives.
    return ::GetClassInfoW(ProgramModule(), name.c_str(), &info) != FALSE;
}

} // namespace

TEST(ApplicationState, SurfaceClassGoesWithTheApplicationObject) {
    const CTestWindow window(64, 64);
    ASSERT_TRUE(window.Shown());
    const HWND control = window.Surface();
    const HDC dc = GetDC(control);
    ASSERT_NE(dc, nullptr);
    wchar_t name[64] = {};
    // The name is taken from the live surface and copied, so it can still be asked about once the
    // application object is gone.
    ASSERT_GT(::GetClassNameW(FindGLSurface(NativeWindow(control)), name,
                              static_cast<int>(std::size(name))),
              0);
    ReleaseDC(control, dc);
    // Shows that the lookup finds this name at all; otherwise the EXPECT_FALSE below would pass
    // for a wrong name too.
    ASSERT_TRUE(ClassRegistered(name));
    {
        const ScopedNoApplication none;
        EXPECT_FALSE(ClassRegistered(name)) << "the drawing surfaces' class outlived the "
                                               "application object that registered it";
        EXPECT_EQ(GetDC(control), nullptr) << "a drawing device without an application object";
    }
    // The guard's scope has ended, so a device must be had again, and the class be back under the
    // same name.
    const HDC again = GetDC(control);
    ASSERT_NE(again, nullptr) << "no drawing device under a new application object";
    EXPECT_TRUE(ClassRegistered(name));
    ReleaseDC(control, again);
}
