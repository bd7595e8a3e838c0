// The dialog's event routing: the system's messages as the CDialog handlers.
#include "platform/win32/AttachedScrollBars.h"
#include "platform/win32/BusyPointer.h"
#include "platform/win32/DialogImpl.h"
#include "platform/win32/GLSurface.h"
#include "platform/win32/Win32Handles.h"

#include "platform/ScrollBar.h"

#include <string>
#include <vector>

RoutedDialog* Routed(SysHWND window) {
    return reinterpret_cast<RoutedDialog*>(::GetWindowLongPtrW(window, DWLP_USER));
}

namespace {

// A message the handler took: its result, for the dialog manager to hand back.
INT_PTR Taken(SysHWND window, LRESULT result) {
    ::SetWindowLongPtrW(window, DWLP_MSGRESULT, result);
    return TRUE;
}

std::vector<std::u16string> DroppedNames(HDROP drop) {
    std::vector<std::u16string> names;
    const UINT count = ::DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = ::DragQueryFileW(drop, i, nullptr, 0);
        std::wstring name(length + 1, L'\0');
        ::DragQueryFileW(drop, i, name.data(), length + 1);
        name.resize(length);
        names.push_back(Utf16(name));
    }
    return names;
}

// Runs a handler that may leave the message to the system, through a nested
// modal run of its own (the about box) as well.
template <typename Handler> bool PassedOn(CDialog::Impl& impl, Handler handler) {
    const bool outer = impl.passOn;
    impl.passOn = false;
    handler();
    const bool passed = impl.passOn;
    impl.passOn = outer;
    return passed;
}

INT_PTR Route(SysHWND window, RoutedDialog& routed, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialog& dialog = *routed.dialog;
    CDialog::Impl& impl = *routed.impl;
    switch (message) {
    case WM_COMMAND:
        // Clicks, and Enter and Escape as the dialog manager gives them.
        if (HIWORD(wParam) != BN_CLICKED && lParam != 0)
            return FALSE;
        return dialog.OnCommand(LOWORD(wParam)) ? TRUE : FALSE;
    case WM_SYSCOMMAND:
        if (PassedOn(impl, [&] { dialog.OnSysCommand(static_cast<unsigned>(wParam), lParam); }))
            return FALSE;
        return Taken(window, 0);
    case WM_PAINT:
        if (PassedOn(impl, [&] { dialog.OnPaint(); }))
            return FALSE;
        return Taken(window, 0);
    case WM_QUERYDRAGICON: {
        const HICON icon = dialog.OnQueryDragIcon();
        return icon ? reinterpret_cast<INT_PTR>(icon->big) : FALSE;
    }
    case WM_TIMER:
        // While minimized, frames would reach no one.
        if (!::IsIconic(window))
            dialog.OnTimer(wParam);
        return TRUE;
    case WM_WINDOWPOSCHANGED:
        PlaceGLSurfaces(window);
        return FALSE;
    case WM_SIZE:
        // Back on screen: one frame now rather than at the next period.
        if (wParam != SIZE_MINIMIZED && impl.iconic && !impl.timers.empty())
            dialog.OnTimer(*impl.timers.begin());
        impl.iconic = wParam == SIZE_MINIMIZED;
        return FALSE;
    case WM_HSCROLL:
        if (!lParam)
            return FALSE;
        dialog.OnHScroll(LOWORD(wParam), HIWORD(wParam),
                         AttachedScrollBar(reinterpret_cast<SysHWND>(lParam)));
        return TRUE;
    case WM_DROPFILES: {
        const auto drop = reinterpret_cast<HDROP>(wParam);
        SysPOINT at{};
        ::DragQueryPoint(drop, &at);
        const std::vector<std::u16string> names = DroppedNames(drop);
        ::DragFinish(drop);
        const POINT point{at.x, at.y};
        if (!names.empty() && dialog.OnDragFilesOver(point, names.size()))
            dialog.OnDropFiles(point, names);
        return TRUE;
    }
    case WM_SETCURSOR:
        if (!PointerBusy())
            return FALSE;
        ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        return Taken(window, TRUE);
    default:
        return FALSE;
    }
}

} // namespace

INT_PTR CALLBACK DialogProcedure(SysHWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        auto* routed = reinterpret_cast<RoutedDialog*>(lParam);
        ::SetWindowLongPtrW(window, DWLP_USER, lParam);
        routed->impl->window = window;
        routed->impl->iconic = false;
        if (!routed->dialog->OnInitDialog())
            return FALSE;
        // The focus on the first tab stop, made the default push button as Tab
        // would make it: the system's own choice of focus leaves the default
        // where it was, and Enter would end the dialog instead of clicking
        // the focused button.
        const SysHWND first = ::GetNextDlgTabItem(window, nullptr, FALSE);
        if (!first)
            return TRUE;
        ::SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(first), TRUE);
        return FALSE;
    }
    RoutedDialog* routed = Routed(window);
    if (!routed)
        return FALSE;
    return Route(window, *routed, message, wParam, lParam);
}
