#include "platform/ScrollBar.h"

#include "platform/qt/DialogScrollBar.h"
#include "platform/qt/QtHandles.h"

namespace {

DialogScrollBar* Control(HWND handle) {
    return dynamic_cast<DialogScrollBar*>(WidgetFromHandle(handle));
}

} // namespace

bool CScrollBar::Attach(HWND control) {
    if (!Control(control))
        return false;
    m_control = control;
    return true;
}

HWND CScrollBar::Detach() {
    HWND control = m_control;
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
