// Layer-internal: how the seam's opaque handles map onto the system's.
#pragma once

#include "platform/win32/SystemApi.h"

#include "platform/Handles.h"

#include <string>
#include <string_view>

// A window is the system's own window; nothing is kept beside it.
inline SysHWND NativeWindow(HWND window) {
    return reinterpret_cast<SysHWND>(window);
}
inline HWND SeamWindow(SysHWND window) {
    return reinterpret_cast<HWND>(window);
}

// A drawing device: a window's own device for GL, or a paint handler's.
struct PlatformDC {
    SysHWND window = nullptr;
    SysHDC dc = nullptr;
    PAINTSTRUCT paint{};
    bool painting = false;
};

// Both system sizes of the icon group, loaded once.
struct PlatformIcon {
    SysHICON big = nullptr;
    SysHICON small = nullptr;
};

// UTF-16 both sides: the system's wide characters are 16-bit code units.
static_assert(sizeof(wchar_t) == sizeof(char16_t));
inline const wchar_t* Wide(const char16_t* text) {
    return reinterpret_cast<const wchar_t*>(text);
}
inline std::wstring Wide(std::u16string_view text) {
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}
inline std::u16string Utf16(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

// The program's own module, which carries its resources.
inline HINSTANCE ProgramModule() {
    return ::GetModuleHandleW(nullptr);
}
