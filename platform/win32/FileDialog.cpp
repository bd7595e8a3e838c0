#include "platform/win32/Win32Handles.h"

#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/common/TestHooks.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Room for the longest path the system takes.
constexpr std::size_t kPathCapacity = 32768;

// "desc|pattern|desc|pattern||" as lines "desc (pattern)", or the pattern alone
// where it is its own description.
std::u16string NameFilters(std::u16string_view filter) {
    std::vector<std::u16string_view> parts;
    for (std::size_t start = 0, bar; (bar = filter.find(u'|', start)) != filter.npos;
         start = bar + 1)
        parts.push_back(filter.substr(start, bar - start));
    std::u16string lines;
    for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
        if (!lines.empty())
            lines += u'\n';
        lines += parts[i];
        if (parts[i] != parts[i + 1])
            lines.append(u" (").append(parts[i + 1]).append(u")");
    }
    return lines;
}

// The lines again as the system's list: description, NUL, pattern, NUL, and a NUL at the end.
std::wstring SystemFilter(std::u16string_view lines) {
    std::wstring filter;
    while (!lines.empty()) {
        const std::size_t end = std::min(lines.find(u'\n'), lines.size());
        const std::u16string_view line = lines.substr(0, end);
        lines.remove_prefix(std::min(end + 1, lines.size()));
        std::u16string_view pattern = line;
        if (const std::size_t open = line.rfind(u" ("); open != line.npos && line.ends_with(u')'))
            pattern = line.substr(open + 2, line.size() - open - 3);
        filter += Wide(line);
        filter += L'\0';
        filter += Wide(pattern);
        filter += L'\0';
    }
    filter += L'\0';
    return filter;
}

} // namespace

CFileDialog::CFileDialog(bool, const char16_t*, const char16_t* fileName, std::uint32_t,
                         const char16_t* filter, CDialog*) {
    m_request.fileName = fileName ? fileName : u"";
    m_request.nameFilters = NameFilters(filter ? filter : u"");
}

int CFileDialog::DoModal() {
    m_path.clear();
    if (int result; FileDialogAnswered(m_request, m_path, result))
        return result;

    const std::wstring filter = SystemFilter(m_request.nameFilters);
    std::vector<wchar_t> path(kPathCapacity, L'\0');
    const std::wstring initial = Wide(m_request.fileName);
    initial.copy(path.data(), std::min(initial.size(), path.size() - 1));

    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = ::GetActiveWindow();
    request.lpstrFilter = filter.c_str();
    request.nFilterIndex = 1;
    request.lpstrFile = path.data();
    request.nMaxFile = static_cast<DWORD>(path.size());
    // One existing file; the program's working folder stays where it was.
    request.Flags =
        OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!::GetOpenFileNameW(&request))
        return IDCANCEL;
    m_path = Utf16(path.data());
    return IDOK;
}
