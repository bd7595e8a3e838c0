// The program's one kind of message as Windows shows it: a real box, read
// while it shows. Windows alone: it reads the system box's own icon control,
// which the toolkit's box (tests/platform/MessageBoxTest.cpp) does not have.
#include "platform/win32/SystemApi.h"
// The system's macro would rename the suite MessageBoxA.
#undef MessageBox

#include "support/Messages.h"
#include "support/Seams.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the box showed, read by a timer of the thread while the box's own loop runs.
struct SeenBox {
    SysHWND box = nullptr;
    std::wstring caption;
    std::vector<std::wstring> texts;
    std::vector<SysHICON> icons;
    std::vector<int> buttons;
};
SeenBox g_seen;

std::wstring ClassOf(SysHWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    return name;
}

std::wstring TextOf(SysHWND window) {
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

BOOL CALLBACK FindBox(SysHWND window, LPARAM) {
    if (::IsWindowVisible(window) && ClassOf(window) == L"#32770") {
        g_seen.box = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK ReadControl(SysHWND control, LPARAM) {
    const std::wstring kind = ClassOf(control);
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(control, GWL_STYLE));
    if (_wcsicmp(kind.c_str(), L"Static") == 0) {
        if ((style & SS_TYPEMASK) == SS_ICON)
            g_seen.icons.push_back(
                reinterpret_cast<SysHICON>(::SendMessageW(control, STM_GETICON, 0, 0)));
        else if (const std::wstring text = TextOf(control); !text.empty())
            g_seen.texts.push_back(text);
    } else if (_wcsicmp(kind.c_str(), L"Button") == 0 && ::IsWindowVisible(control)) {
        g_seen.buttons.push_back(::GetDlgCtrlID(control));
    }
    return TRUE;
}

// One of the system's shared icons, named by its number as the system's headers give it.
SysHICON SystemIcon(const char* id) {
    return ::LoadIconW(nullptr, reinterpret_cast<const wchar_t*>(id));
}

void CALLBACK ReadAndAnswer(SysHWND, UINT, UINT_PTR timer, DWORD) {
    ::EnumThreadWindows(::GetCurrentThreadId(), FindBox, 0);
    if (!g_seen.box)
        return;
    ::KillTimer(nullptr, timer);
    g_seen.caption = TextOf(g_seen.box);
    ::EnumChildWindows(g_seen.box, ReadControl, 0);
    ::PostMessageW(g_seen.box, WM_COMMAND, IDOK, 0);
}

TEST(MessageBox, RealBoxShowsTheWarningIconOkOnlyAndTheFileName) {
    const ScopedMessageRecorder realBoxes(nullptr);
    g_seen = {};
    // Every 10 ms until the box shows; the test's own bound ends a box that never does.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 10, ReadAndAnswer);
    ASSERT_NE(timer, 0u);
    EXPECT_EQ(AfxMessageBox(kUploadFailed), IDOK);
    ::KillTimer(nullptr, timer);
    ASSERT_TRUE(g_seen.box) << "awaited a message box of this thread; none showed";
    // The system's shared icons: the same handle for every load.
    const SysHICON warning = SystemIcon(IDI_WARNING);
    ASSERT_TRUE(warning);
    EXPECT_EQ(g_seen.icons, std::vector{warning})
        << "the stop icon is " << SystemIcon(IDI_ERROR) << ", the information icon "
        << SystemIcon(IDI_INFORMATION);
    EXPECT_EQ(g_seen.buttons, std::vector{IDOK});
    EXPECT_EQ(g_seen.texts,
              std::vector<std::wstring>{std::wstring(kUploadFailed.begin(), kUploadFailed.end())});
    // The caption is the name of the program's file without its extension:
    // this test's, platform_tests.exe.
    EXPECT_EQ(g_seen.caption, L"platform_tests");
}

} // namespace
