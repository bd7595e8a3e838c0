#include "platform/win32/SystemApi.h"

#include "platform/WaitCursor.h"
#include "platform/win32/BusyPointer.h"

#include <vector>

namespace {
std::vector<HCURSOR>& Restore() {
    static std::vector<HCURSOR> cursors;
    return cursors;
}
} // namespace

bool PointerBusy() {
    return !Restore().empty();
}

CWaitCursor::CWaitCursor() {
    Restore().push_back(::SetCursor(::LoadCursorW(nullptr, IDC_WAIT)));
}

CWaitCursor::~CWaitCursor() {
    const HCURSOR previous = Restore().back();
    Restore().pop_back();
    ::SetCursor(PointerBusy() ? ::LoadCursorW(nullptr, IDC_WAIT) : previous);
}
