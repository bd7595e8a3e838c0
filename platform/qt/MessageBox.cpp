#include "platform/MessageBox.h"

#include "platform/common/MessageRoute.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>

int AfxMessageBox(std::u16string_view text) {
    if (RouteMessage(text))
        return IDOK;
    // Owned by the program's own window even while another program is active
    // (a drop has just come from it): the box then stands over the window,
    // with its icon, as it does when a button asked.
    QWidget* owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())),
                    QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // A message that asks for OK is no time for a busy pointer.
    const bool busy = QApplication::overrideCursor() != nullptr;
    if (busy)
        QApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    box.exec();
    if (busy)
        QApplication::restoreOverrideCursor();
    return IDOK;
}
