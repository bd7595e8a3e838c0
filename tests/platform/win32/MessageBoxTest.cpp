// The program's one kind of message as Windows shows it: a real box, read
// while it shows. Windows alone: it reads the system box's own icon control,
// which the toolkit's box (tests/platform/MessageBoxTest.cpp) does not have.
#include "platform/win32/SystemApi.h"
// The system's macro would rename the suite MessageBoxA.
#undef MessageBox

#include "support/Messages.h"
#include "support/Seams.h"
#include "support/win32/Win32DialogDriver.h"

#include "platform/MessageBox.h"
#include "platform/win32/Win32Handles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the box showed, read while the box's own loop runs.
struct SeenBox {
    std::wstring caption;
    std::vector<std::wstring> texts;
    std::vector<SysHICON> icons;
    std::vector<int> buttons;
};

std::wstring TextOf(SysHWND window) {
    return Wide(WindowTitle(SeamWindow(window)));
}

BOOL CALLBACK ReadControl(SysHWND control, LPARAM seenBox) {
    SeenBox& seen = *reinterpret_cast<SeenBox*>(seenBox);
    const std::wstring kind = ClassOf(control);
    const auto style = static_cast<DWORD>(::GetWindowLongPtrW(control, GWL_STYLE));
    if (_wcsicmp(kind.c_str(), L"Static") == 0) {
        if ((style & SS_TYPEMASK) == SS_ICON)
            seen.icons.push_back(
                reinterpret_cast<SysHICON>(::SendMessageW(control, STM_GETICON, 0, 0)));
        else if (const std::wstring text = TextOf(control); !text.empty())
            seen.texts.push_back(text);
    } else if (_wcsicmp(kind.c_str(), L"Button") == 0 && ::IsWindowVisible(control)) {
        seen.buttons.push_back(::GetDlgCtrlID(control));
    }
    return TRUE;
}

// One of the system's shared icons, named by its number as the system's headers give it.
SysHICON SystemIcon(const char* id) {
    return ::LoadIconW(nullptr, reinterpret_cast<const wchar_t*>(id));
}

TEST(MessageBox, RealBoxShowsTheWarningIconOkOnlyAndTheFileName) {
    const ScopedMessageRecorder realBoxes(nullptr);
    SeenBox seen;
    const int answer = RunSystemModal([] { return AfxMessageBox(kUploadFailed); },
                                      [&](HWND box) {
                                          seen.caption = TextOf(NativeWindow(box));
                                          ::EnumChildWindows(NativeWindow(box), ReadControl,
                                                             reinterpret_cast<LPARAM>(&seen));
                                          PressKey(box, KeyName::Return);
                                      });
    EXPECT_EQ(answer, IDOK);
    // The system's shared icons: the same handle for every load.
    const SysHICON warning = SystemIcon(IDI_WARNING);
    ASSERT_TRUE(warning);
    EXPECT_EQ(seen.icons, std::vector{warning})
        << "the stop icon is " << SystemIcon(IDI_ERROR) << ", the information icon "
        << SystemIcon(IDI_INFORMATION);
    EXPECT_EQ(seen.buttons, std::vector{IDOK});
    EXPECT_EQ(seen.texts,
              std::vector<std::wstring>{std::wstring(kUploadFailed.begin(), kUploadFailed.end())});
    // The caption is the name of the program's file without its extension:
    // this test's, platform_tests.exe.
    EXPECT_EQ(seen.caption, L"platform_tests");
}

} // namespace
