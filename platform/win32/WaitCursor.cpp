/*
 * Shows the wait pointer while CWaitCursor objects live: construction pushes the replaced pointer
 * on a stack in Win32State, and destruction pops the newest.
 */
#include "platform/win32/SystemApi.h"

#include "platform/WaitCursor.h"
#include "platform/win32/BusyPointer.h"
#include "platform/win32/Win32State.h"

bool PointerBusy() {
    const Win32State* state = Win32State::Current();
    return state && !state->replacedCursors.empty();
}

// Without an application object there is no pointer of the program's to change.
CWaitCursor::CWaitCursor() {
    if (Win32State* state = Win32State::Current())
        state->replacedCursors.push_back(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)));
}

CWaitCursor::~CWaitCursor() {
    Win32State* state = Win32State::Current();
    if (!state || state->replacedCursors.empty())
        return;
    const HCURSOR previous = state->replacedCursors.back();
    // Popped before PointerBusy is asked, so that its answer counts only the objects still living.
    state->replacedCursors.pop_back();
    ::SetCursor(PointerBusy() ? ::LoadCursorW(nullptr, IDC_WAIT) : previous);
}
