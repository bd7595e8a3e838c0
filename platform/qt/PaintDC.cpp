/*
 * Draws icons on a dialog's widget through a QPainter held in m_dc.
 */
#include "platform/PaintDC.h"
#include "platform/Dialog.h"
#include "platform/qt/QtHandles.h"

#include "platform/Icon.h"

#include <QPainter>

CPaintDC::CPaintDC(CDialog* window) {
    QWidget* widget = window ? DialogWidget(*window) : nullptr;
    // The painter begins on the widget here, so construct this inside its paint handler; without a
    // widget DrawIcon returns false.
    if (widget)
        m_dc.reset(new PlatformDC{widget, nullptr, {}, std::make_unique<QPainter>(widget)});
}

CPaintDC::~CPaintDC() = default;

bool CPaintDC::DrawIcon(int x, int y, HICON icon) {
    if (!m_dc || !m_dc->painter || !m_dc->painter->isActive() || !icon)
        return false;
    const int size = GetSystemMetrics(SM_CXICON);
    m_dc->painter->drawPixmap(x, y, icon->icon.pixmap(size, size));
    return true;
}
