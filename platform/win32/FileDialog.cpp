#include "platform/win32/UnderWine.h"
#include "platform/win32/Win32Handles.h"

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/common/TestHooks.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Room for the longest path Windows' own dialog hands back.
constexpr std::size_t kPathCapacity = 32768;

// The entries as the system's list: each description and pattern ended by
// a NUL, and the list by one more.
std::wstring SystemFilter(const std::vector<CFileDialog::FileType>& types) {
    std::wstring filter;
    for (const CFileDialog::FileType& type : types) {
        filter += Wide(type.description);
        filter += L'\0';
        filter += Wide(type.pattern);
        filter += L'\0';
    }
    filter += L'\0';
    return filter;
}

// Wine's open dialog joins the typed name to its folder in a buffer of the
// system's classic path length without checking the length (Wine 8), so a
// longer name overruns its stack whatever room the program gives for the
// answer. Its OK is refused while the joined path would not fit there, and
// the dialog stays open.
constexpr std::size_t kClassicPathLength = MAX_PATH;
constexpr wchar_t kDialogProcedure[] = L"VelmoraOpenDialogProcedure";

std::size_t Length(LRESULT withNul) {
    return withNul > 0 ? static_cast<std::size_t>(withNul) : 0;
}

// With its NUL, as Wine builds it: a name with a drive alone, one from the
// root after the drive's two characters, any other after the folder and a
// separator.
std::size_t JoinedPathLength(SysHWND dialog) {
    const std::size_t name = Length(::SendMessageW(dialog, CDM_GETSPEC, 0, 0));
    wchar_t start[3] = {};
    ::SendMessageW(dialog, CDM_GETSPEC, std::size(start), reinterpret_cast<LPARAM>(start));
    if (start[0] != L'\0' && start[1] == L':')
        return name;
    if (start[0] == L'\\')
        return 2 + name;
    return Length(::SendMessageW(dialog, CDM_GETFOLDERPATH, 0, 0)) + name;
}

LRESULT CALLBACK GuardedDialogProcedure(SysHWND dialog, UINT message, WPARAM wParam,
                                        LPARAM lParam) {
    const auto previous = reinterpret_cast<WNDPROC>(::GetPropW(dialog, kDialogProcedure));
    if (message == WM_COMMAND && LOWORD(wParam) == IDOK &&
        JoinedPathLength(dialog) > kClassicPathLength)
        return 0;
    if (message == WM_NCDESTROY) {
        ::SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        ::RemovePropW(dialog, kDialogProcedure);
    }
    return ::CallWindowProcW(previous, dialog, message, wParam, lParam);
}

// The hook's own page is an empty child of the dialog, made while the dialog
// starts: the dialog's OK goes through the guard from then on.
UINT_PTR CALLBACK GuardNameLength(SysHWND page, UINT message, WPARAM, LPARAM) {
    const SysHWND dialog = message == WM_INITDIALOG ? ::GetParent(page) : nullptr;
    if (dialog && !::GetPropW(dialog, kDialogProcedure)) {
        ::SetPropW(dialog, kDialogProcedure,
                   reinterpret_cast<HANDLE>(::GetWindowLongPtrW(dialog, GWLP_WNDPROC)));
        ::SetWindowLongPtrW(dialog, GWLP_WNDPROC,
                            reinterpret_cast<LONG_PTR>(GuardedDialogProcedure));
    }
    return 0;
}

} // namespace

int CFileDialog::DoModal() {
    m_path.clear();
    if (int result; FileDialogAnswered(m_request, m_path, result))
        return result;

    const std::wstring filter = SystemFilter(m_request.fileTypes);
    std::vector<wchar_t> path(kPathCapacity, L'\0');
    const std::wstring initial = Wide(m_request.fileName);
    initial.copy(path.data(), std::min(initial.size(), path.size() - 1));

    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = ::GetActiveWindow();
    // No entries: the system's dialog lists every file.
    request.lpstrFilter = m_request.fileTypes.empty() ? nullptr : filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = path.data();
    request.nMaxFile = static_cast<DWORD>(path.size());
    // The caller's flags in the explorer style; a name that does not exist
    // is handed back too, for the reader to answer as for any file it cannot
    // open. A hook would give Windows' older dialog, so only Wine's, which
    // looks the same either way, gets the guard; it stays sizable as without.
    request.Flags = OFN_EXPLORER | m_request.flags;
    if (UnderWine()) {
        request.Flags |= OFN_ENABLEHOOK | OFN_ENABLESIZING;
        request.lpfnHook = GuardNameLength;
    }
    if (!::GetOpenFileNameW(&request))
        return IDCANCEL;
    m_path = Utf16(path.data());
    return IDOK;
}
