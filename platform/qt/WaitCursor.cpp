#include "platform/WaitCursor.h"

#include <QApplication>
#include <QCursor>

CWaitCursor::CWaitCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    // The pointer must change now: the work that follows holds up the event
    // loop that would otherwise send the change to the display.
    QGuiApplication::sync();
}

CWaitCursor::~CWaitCursor() {
    QApplication::restoreOverrideCursor();
}
