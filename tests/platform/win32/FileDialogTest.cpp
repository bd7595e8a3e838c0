// The system's open dialog as the load buttons open it, driven by real keys:
// Windows-only, as the dialog is the system's own.
#include "platform/win32/SystemApi.h"

#include "support/BmpFile.h"
#include "support/win32/Win32DialogDriver.h"

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/win32/Win32Handles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kFileTypeList = 0x470; // cmb1, the dialog's "Files of type"

bool IsOpenDialog(SysHWND window) {
    return ::GetDlgItem(window, kFileTypeList) != nullptr;
}

std::string Narrow(std::wstring_view text) {
    return {text.begin(), text.end()};
}

// The titles of what this thread shows, for a failure to say.
std::string ShownTitles() {
    std::string titles;
    for (const SysHWND window : ThreadWindows())
        if (::IsWindowVisible(window))
            titles += " \"" + Narrow(Wide(WindowTitle(SeamWindow(window)))) + "\"";
    return titles;
}

std::wstring NameField(SysHWND dialog) {
    const LRESULT length = ::SendMessageW(dialog, CDM_GETSPEC, 0, 0);
    if (length <= 0)
        return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    ::SendMessageW(dialog, CDM_GETSPEC, static_cast<WPARAM>(length),
                   reinterpret_cast<LPARAM>(text.data()));
    text.resize(static_cast<std::size_t>(length) - 1);
    return text;
}

// Replaces the name field's text by typing, as a person does.
::testing::AssertionResult TypeName(SysHWND dialog, const std::wstring& name) {
    Activate(dialog);
    TypeKey(VK_END, true, kNoModifier);
    TypeKey(VK_HOME, true, kShift);
    TypeCharacters(name);
    if (WaitFor([&] { return NameField(dialog) == name; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "typed " << name.size() << " characters; the name field holds \""
           << Narrow(NameField(dialog)) << "\"";
}

// The arguments the load buttons give.
CFileDialog LoadDialog() {
    return CFileDialog(true, nullptr, u"*.bmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       u"*.bmp|*.bmp||");
}

TEST(OpenDialog, StartsWithTheBmpNameAndListsThatTypeAlone) {
    CFileDialog open = LoadDialog();
    std::wstring name;
    std::vector<std::wstring> types;
    const int result = RunSystemModal(
        [&] { return open.DoModal(); },
        [&](HWND window) {
            const SysHWND dialog = NativeWindow(window);
            ASSERT_TRUE(IsOpenDialog(dialog)) << "awaited the open dialog; shown:" << ShownTitles();
            name = NameField(dialog);
            const SysHWND list = ::GetDlgItem(dialog, kFileTypeList);
            const LRESULT count = ::SendMessageW(list, CB_GETCOUNT, 0, 0);
            for (LRESULT i = 0; i < count; ++i) {
                std::wstring text(
                    static_cast<std::size_t>(::SendMessageW(list, CB_GETLBTEXTLEN, i, 0)) + 1,
                    L'\0');
                ::SendMessageW(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text.data()));
                text.resize(text.size() - 1);
                types.push_back(text);
            }
            PressKey(window, KeyName::Escape);
            EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(dialog); }))
                << "Escape left the dialog open";
        });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(Narrow(name), "*.bmp");
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(Narrow(types[0]), "*.bmp");
}

// A name that does not exist is handed back, for the reader to answer; one
// that the system's dialog could not hold (Wine's joins it to the folder in
// 260 characters) is refused there, and nothing typed ends the program.
TEST(OpenDialog, HandsBackWhatFitsAndRefusesWhatCouldNotBeHeld) {
    TempFiles files;
    const std::wstring folder = Wide(files.Path(""));
    const auto padded = [&](std::size_t length) {
        const std::wstring head = folder + L"missing-";
        return head + std::wstring(length - head.size() - 4, L'Q') + L".bmp";
    };
    struct Row {
        const char* what;
        std::wstring name;
        bool handedBack;
    };
    const Row rows[] = {
        {"a missing file", folder + L"missing.bmp", true},
        {"a missing file of 250 characters", padded(250), true},
        {"a path of 300 characters", padded(300), false},
        {"a name of 300 characters in the dialog's folder", std::wstring(296, L'Q') + L".bmp",
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        CFileDialog open = LoadDialog();
        const int result = RunSystemModal(
            [&] { return open.DoModal(); },
            [&](HWND window) {
                const SysHWND dialog = NativeWindow(window);
                ASSERT_TRUE(IsOpenDialog(dialog))
                    << "awaited the open dialog; shown:" << ShownTitles();
                ASSERT_TRUE(TypeName(dialog, row.name));
                PressKey(window, KeyName::Return);
                if (row.handedBack) {
                    EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(dialog); }))
                        << "Enter left the dialog open; shown:" << ShownTitles();
                    return;
                }
                // Keys typed after Enter reach the name field only while the
                // dialog is still open.
                TypeCharacters(L"x");
                EXPECT_TRUE(WaitFor([&] { return NameField(dialog) == row.name + L"x"; }))
                    << "after Enter and x the name field holds \"" << Narrow(NameField(dialog))
                    << "\"; shown:" << ShownTitles();
                PressKey(window, KeyName::Escape);
                EXPECT_TRUE(WaitFor([&] { return !::IsWindowVisible(dialog); }))
                    << "Escape left the dialog open";
            });
        if (row.handedBack) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(Narrow(Wide(open.GetPathName())), Narrow(row.name));
        } else {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_TRUE(open.GetPathName().empty());
        }
    }
}

} // namespace
