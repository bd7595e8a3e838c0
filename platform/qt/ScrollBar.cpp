/*
 * Ties a CScrollBar to a dialog's scroll bar widget and passes range and position on to it. Attach
 * sets the link on both sides and Detach clears both. With no scroll bar behind the handle, the
 * setters change nothing and SetScrollPos returns 0.
 */
#include "platform/ScrollBar.h"

#include "platform/qt/DialogScrollBar.h"
#include "platform/qt/QtHandles.h"

namespace {

DialogScrollBar* Control(HWND handle) {
    return dynamic_cast<DialogScrollBar*>(WidgetFromHandle(handle));
}

} // namespace

bool CScrollBar::Attach(HWND control) {
    DialogScrollBar* bar = Control(control);
    // One object to a bar and one bar to an object: a second Attach on either side fails and
    // leaves the existing link as it was.
    if (m_control || !bar || bar->Attached())
        return false;
    m_control = control;
    bar->SetAttached(this);
    return true;
}

HWND CScrollBar::Detach() {
    HWND control = m_control;
    // A bar that names another object keeps its link.
    if (DialogScrollBar* bar = Control(control); bar && bar->Attached() == this)
        bar->SetAttached(nullptr);
    m_control = nullptr;
    return control;
}

void CScrollBar::SetScrollRange(int minPos, int maxPos, bool redraw) {
    if (DialogScrollBar* bar = Control(m_control)) {
        bar->SetProgramRange(minPos, maxPos);
        if (redraw)
            bar->update();
    }
}

int CScrollBar::SetScrollPos(int position, bool redraw) {
    DialogScrollBar* bar = Control(m_control);
    if (!bar)
        return 0;
    const int previous = bar->ProgramPosition();
    bar->SetProgramPosition(position);
    if (redraw)
        bar->update();
    return previous;
}
