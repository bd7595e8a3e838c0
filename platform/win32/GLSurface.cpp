#include "platform/win32/GLSurface.h"

#include "platform/win32/DroppedFiles.h"
#include "platform/win32/UnderWine.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32State.h"

#include <cwchar>

namespace {

constexpr wchar_t kSurfaceClass[] = L"VelmoraGLSurface";

// Wine never shows GL drawn on a child window, so there the surface is a
// pop-up kept over its control; VELMORA_SURFACE (child or owned) chooses
// either way, so that the path real Windows takes runs under Wine too. One
// choice for the process, so that every surface of a run takes the same path.
bool KeptFromOutside() {
    static const bool owned = [] {
        constexpr DWORD kLongestChoice = 8; // either word, its terminator, and room to refuse more
        wchar_t choice[kLongestChoice]{};
        const DWORD length = ::GetEnvironmentVariableW(L"VELMORA_SURFACE", choice, kLongestChoice);
        if (length > 0 && length < kLongestChoice) {
            if (std::wcscmp(choice, L"child") == 0)
                return false;
            if (std::wcscmp(choice, L"owned") == 0)
                return true;
        }
        return UnderWine();
    }();
    return owned;
}

// Files dropped on a surface are the dialog's, at the same place in its
// client area: the window that keeps it from outside, or the child's own top.
// (The system hands a drop over a child surface to the dialog itself, which
// takes them; one posted to the child goes the same way.)
void HandOnDrop(SysHWND surface, HDROP drop) {
    if (!IsFileDrop(drop))
        return;
    SysHWND owner = ::GetWindow(surface, GW_OWNER);
    if (!owner && (::GetWindowLongPtrW(surface, GWL_STYLE) & WS_CHILD))
        owner = ::GetAncestor(surface, GA_ROOT);
    auto* files = static_cast<DROPFILES*>(::GlobalLock(drop));
    if (!owner || !files) {
        ::DragFinish(drop);
        return;
    }
    SysPOINT at = files->pt;
    if (files->fNC)
        ::ScreenToClient(surface, &at);
    ::MapWindowPoints(surface, owner, &at, 1);
    files->pt = at;
    files->fNC = FALSE;
    ::GlobalUnlock(drop);
    ::SendMessageW(owner, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0);
}

// The surface paints nothing of its own, which would wipe the last frame
// between two swaps, and lets the pointer through to the control under it.
LRESULT CALLBACK SurfaceProcedure(SysHWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DROPFILES:
        HandOnDrop(window, reinterpret_cast<HDROP>(wParam));
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        ::ValidateRect(window, nullptr);
        return 0;
    case WM_NCHITTEST:
        return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
    default:
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
}

// Once for the application object, which unregisters it as it goes.
bool RegisterSurfaceClass(Win32State& state) {
    if (!state.surfaceClass) {
        WNDCLASSW surface{};
        surface.style = CS_OWNDC;
        surface.lpfnWndProc = SurfaceProcedure;
        surface.hInstance = ProgramModule();
        surface.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        surface.lpszClassName = kSurfaceClass;
        state.surfaceClass = ::RegisterClassW(&surface);
    }
    return state.surfaceClass != 0;
}

void Place(SysHWND surface, SysHWND control) {
    const SysHWND topLevel = ::GetAncestor(control, GA_ROOT);
    SysRECT area{};
    ::GetClientRect(control, &area);
    ::MapWindowPoints(control, nullptr, reinterpret_cast<LPPOINT>(&area), 2);
    const bool shown = ::IsWindowVisible(topLevel) && !::IsIconic(topLevel);
    ::SetWindowPos(surface, nullptr, area.left, area.top, area.right - area.left,
                   area.bottom - area.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

} // namespace

SysHWND CreateGLSurface(SysHWND control) {
    Win32State* state = Win32State::Current();
    if (!state || !RegisterSurfaceClass(*state))
        return nullptr;
    // The control paints around the surface, never over it.
    ::SetWindowLongPtrW(control, GWL_STYLE,
                        ::GetWindowLongPtrW(control, GWL_STYLE) | WS_CLIPCHILDREN);
    SysRECT area{};
    ::GetClientRect(control, &area);
    if (!KeptFromOutside())
        return ::CreateWindowExW(0, kSurfaceClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0,
                                 0, area.right, area.bottom, control, nullptr, ProgramModule(),
                                 nullptr);
    const SysHWND surface =
        ::CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_ACCEPTFILES, kSurfaceClass,
                          L"", WS_POPUP, 0, 0, area.right, area.bottom,
                          ::GetAncestor(control, GA_ROOT), nullptr, ProgramModule(), nullptr);
    if (surface) {
        state->ownedSurfaces[surface] = control;
        Place(surface, control);
    }
    return surface;
}

void DestroyGLSurface(SysHWND surface) {
    if (Win32State* state = Win32State::Current())
        state->ownedSurfaces.erase(surface);
    ::DestroyWindow(surface);
}

SysHWND FindGLSurface(SysHWND control) {
    if (!control)
        return nullptr;
    if (Win32State* state = Win32State::Current())
        for (const auto& [surface, owner] : state->ownedSurfaces)
            if (owner == control)
                return surface;
    return ::FindWindowExW(control, nullptr, kSurfaceClass, nullptr);
}

void PlaceGLSurfaces(SysHWND topLevel) {
    Win32State* state = Win32State::Current();
    if (!state)
        return;
    for (const auto& [surface, control] : state->ownedSurfaces)
        if (::GetAncestor(control, GA_ROOT) == topLevel)
            Place(surface, control);
}
