/*
 * Finds a stream for the program's lines, attaching to the parent's console when none was given,
 * and writes text in the form that stream takes.
 */
#include "startup/windows/Console.h"
#include "startup/windows/TextEncoding.h"

#include <string>

namespace {
// Set only by a successful attach here, so ReleaseParentConsole frees no other console.
bool g_attached = false;
} // namespace

bool WriteTo(HANDLE stream, std::wstring_view text) {
    DWORD mode = 0;
    // This call fails for files and pipes, which get UTF-8 bytes instead.
    if (::GetConsoleMode(stream, &mode)) {
        DWORD written = 0;
        return ::WriteConsoleW(stream, text.data(), static_cast<DWORD>(text.size()), &written,
                               nullptr) &&
               written == text.size();
    }
    std::wstring lines;
    for (wchar_t c : text) {
        if (c == L'\n')
            lines += L'\r';
        lines += c;
    }
    const std::string utf8 = Utf8(lines);
    DWORD written = 0;
    return ::WriteFile(stream, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr) &&
           written == utf8.size();
}

HANDLE StandardStream(DWORD which) {
    const HANDLE given = ::GetStdHandle(which);
    if (given && given != INVALID_HANDLE_VALUE)
        return given;
    if (!g_attached) {
        // Access denied means the process already has a console, so the lookup below still goes
        // ahead.
        if (::AttachConsole(ATTACH_PARENT_PROCESS))
            g_attached = true;
        else if (::GetLastError() != ERROR_ACCESS_DENIED)
            return nullptr;
    }
    const HANDLE console = ::GetStdHandle(which);
    return console && console != INVALID_HANDLE_VALUE ? console : nullptr;
}

void ReleaseParentConsole() {
    if (g_attached && ::FreeConsole())
        g_attached = false;
}
