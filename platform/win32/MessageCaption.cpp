/*
 * Works out the message caption from the running program's path on the first call and keeps it for
 * the rest of the process, so later calls return the same string.
 */
#include "platform/win32/SystemApi.h"

#include "platform/win32/MessageCaption.h"

#include "platform/win32/ProgramName.h"

namespace {

// The longest path the system hands back, in characters.
constexpr std::size_t kLongestPath = 32768;

std::wstring FileNameWithoutExtension() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A full buffer may hold a name cut short.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= kLongestPath)
            return {};
        // From 260 the room doubles to 520, 1040 and so on up to 33280, the first size past the
        // limit; a path that fills even that gives an empty name.
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == path.npos ? path : path.substr(slash + 1);
    // Only the last extension goes, and a name that starts with its only dot stays whole.
    if (const std::size_t dot = name.rfind(L'.'); dot != name.npos && dot > 0)
        name.resize(dot);
    return name;
}

} // namespace

const std::wstring& MessageCaption() {
    static const std::wstring caption = [] {
        std::wstring name = FileNameWithoutExtension();
        return name.empty() ? std::wstring(kProgramNameWide.data()) : name;
    }();
    return caption;
}
