// What any program on the desktop can post to the main window: Windows-only,
// as these are the system's messages from another program (posted here to
// the window's own native handles, which cannot tell the difference).
#include "platform/win32/SystemApi.h"

#include "app/BlendDlgFixture.h"

#include "support/MixReference.h"

#include "platform/Resource.h"
#include "platform/win32/Win32Handles.h"

namespace {

::testing::AssertionResult DrawnIs(float factor) {
    const float drawn = DrawnFactor();
    if (drawn == factor)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "awaited the factor " << factor << ", the driver holds " << drawn;
}

// A thumb position past the bar's range is kept at its end, and one naming
// another window as its bar moves nothing.
TEST_F(BlendDlgTest, ScrollMessagesOfOtherProgramsKeepTheMixWithinTheBar) {
    RunModal(dialog, [&](HWND window) {
        const SysHWND native = NativeWindow(window);
        const SysHWND bar = NativeWindow(ControlWindow(window, IDC_BLEND_SCROLL));
        const SysHWND button = NativeWindow(ControlWindow(window, IDC_LOAD_BMP1));
        EXPECT_TRUE(Eventually([] { return DrawnIs(0.5f); }));
        for (const unsigned code : {SB_THUMBTRACK, SB_THUMBPOSITION})
            for (const WORD position : {WORD{300}, WORD{65535}}) {
                ::PostMessageW(native, WM_HSCROLL, MAKEWPARAM(code, position),
                               reinterpret_cast<LPARAM>(bar));
                EXPECT_TRUE(Eventually([] { return DrawnIs(255.0f / 256.0f); }))
                    << code << " at " << position;
                EXPECT_EQ(ScrollPosition(window, IDC_BLEND_SCROLL), 255);
                ::PostMessageW(native, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 128),
                               reinterpret_cast<LPARAM>(bar));
                EXPECT_TRUE(Eventually([] { return DrawnIs(0.5f); }));
            }
        for (const SysHWND other : {button, reinterpret_cast<SysHWND>(std::uintptr_t{0x4321})})
            ::PostMessageW(native, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 10),
                           reinterpret_cast<LPARAM>(other));
        Pump(200);
        EXPECT_EQ(ScrollPosition(window, IDC_BLEND_SCROLL), 128);
        EXPECT_TRUE(DrawnIs(0.5f)) << "another window's scroll message moved the mix";
    });
}

// A drop whose handle is none, or no drop of this process, changes nothing
// and ends nothing, on the window and on the drawing surface alike.
TEST_F(BlendDlgTest, DropMessagesWithoutADropChangeNothing) {
    const Picture first = BuiltInPicture(IDB_PICTURE1), second = BuiltInPicture(IDB_PICTURE2);
    RunModal(dialog, [&](HWND window) {
        const SysHWND native = NativeWindow(window);
        ASSERT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }));
        std::vector<SysHWND> targets{native};
        // The surface is a child of the drawing control, or kept over it from outside.
        const SysHWND control = NativeWindow(ControlWindow(window, IDC_DRAW_SURFACE));
        SysHWND surface = ::GetWindow(control, GW_CHILD);
        for (SysHWND w = ::GetWindow(::GetDesktopWindow(), GW_CHILD); !surface && w;
             w = ::GetWindow(w, GW_HWNDNEXT))
            if (::GetWindow(w, GW_OWNER) == native && ::IsWindowVisible(w))
                surface = w;
        ASSERT_NE(surface, nullptr);
        targets.push_back(surface);
        for (const SysHWND target : targets)
            for (const std::uintptr_t handle : {std::uintptr_t{0}, std::uintptr_t{0x12345678}})
                ::PostMessageW(target, WM_DROPFILES, handle, 0);
        Pump(200);
        EXPECT_TRUE(IsShown(window));
        EXPECT_TRUE(Eventually([&] { return ShowsMix(Shown(window), first, second, 0.5); }));
        EXPECT_TRUE(log.texts.empty());
    });
}

} // namespace
