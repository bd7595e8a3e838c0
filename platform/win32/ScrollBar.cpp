#include "platform/win32/AttachedScrollBars.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32State.h"

#include "platform/ScrollBar.h"

#include <iterator>

namespace {
// Whether the window is a scroll bar control, by the system's class name.
bool IsScrollBarControl(SysHWND window) {
    wchar_t name[16] = {};
    return window && ::GetClassNameW(window, name, static_cast<int>(std::size(name))) > 0 &&
           ::lstrcmpiW(name, L"ScrollBar") == 0;
}
} // namespace

CScrollBar* AttachedScrollBar(SysHWND control) {
    Win32State* state = Win32State::Current();
    if (!state)
        return nullptr;
    const auto found = state->attachedBars.find(control);
    return found == state->attachedBars.end() ? nullptr : found->second;
}

bool CScrollBar::Attach(HWND control) {
    Win32State* state = Win32State::Current();
    const SysHWND native = NativeWindow(control);
    if (!state || m_control || !IsScrollBarControl(native) || state->attachedBars.count(native))
        return false;
    m_control = control;
    state->attachedBars[native] = this;
    return true;
}

HWND CScrollBar::Detach() {
    HWND control = m_control;
    if (Win32State* state = Win32State::Current(); state && control) {
        const auto found = state->attachedBars.find(NativeWindow(control));
        if (found != state->attachedBars.end() && found->second == this)
            state->attachedBars.erase(found);
    }
    m_control = nullptr;
    return control;
}

// The system's control moves its thumb only while it is dragged, and puts it
// back where the program says once the drag ends.
void CScrollBar::SetScrollRange(int minPos, int maxPos, bool redraw) {
    if (m_control)
        ::SetScrollRange(NativeWindow(m_control), SB_CTL, minPos, maxPos, redraw);
}

int CScrollBar::SetScrollPos(int position, bool redraw) {
    return m_control ? ::SetScrollPos(NativeWindow(m_control), SB_CTL, position, redraw) : 0;
}
