/*
 * Routes the toolkit window's events to the owning dialog: plain keys and the close box become
 * commands, painting and drops reach its handlers. A drag's files are kept in m_dragged from
 * entering until leaving or dropping, and each move and the drop judge them afresh at their own
 * point. Default buttons are put right after the base class has handled showing or a change of
 * activation.
 */
#include "platform/qt/DialogWindow.h"

#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/qt/DroppedFiles.h"
#include "platform/qt/QtHandles.h"
#include "platform/qt/WindowManagerHints.h"

#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

#include <utility>

// The result is set first, because hiding ends the modal loop, which then hands that result to its
// caller.
void DialogWindow::End(int result) {
    setResult(result);
    hide();
}

void DialogWindow::ShowWindowMenu(const QPoint& globalPos) {
    if (m_menu)
        m_menu->popup(globalPos);
}

bool DialogWindow::event(QEvent* event) {
    // Sent synchronously by the GL surface, so the callback runs inside that send; the event is
    // consumed even with no callback set.
    if (event->type() == kSurfaceExposed) {
        if (m_surfaceShown)
            m_surfaceShown();
        return true;
    }
    return QDialog::event(event);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // Enter on the number pad carries KeypadModifier, so it has to count as unmodified too.
    const bool plain =
        event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier;
    if (event->key() == Qt::Key_Escape && plain) {
        m_owner->OnCommand(IDCANCEL);
    } else if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && plain) {
        // A focused push button has taken Enter itself before it gets here.
        m_owner->OnCommand(IDOK);
    } else if ((event->key() == Qt::Key_Menu && plain) ||
               (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        ShowWindowMenu(mapToGlobal(QPoint(0, 0)));
    } else {
        // The base class is not called, so its own handling of Escape and Enter never runs beside
        // the owner's commands.
        event->ignore();
    }
}

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The close box is the window menu's Close.
    event->ignore();
    m_owner->OnSysCommand(SC_CLOSE, 0);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    if (event->reason() == QContextMenuEvent::Mouse) {
        QWidget* child = childAt(event->pos());
        if (qobject_cast<QPushButton*>(child) || qobject_cast<QScrollBar*>(child))
            return;
    }
    ShowWindowMenu(event->reason() == QContextMenuEvent::Mouse ? event->globalPos()
                                                               : mapToGlobal(QPoint(0, 0)));
}

void DialogWindow::paintEvent(QPaintEvent*) {
    m_owner->OnPaint();
}

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
    m_dragged.clear();
    if (event->possibleActions() & Qt::CopyAction)
        m_dragged = LocalFiles(event->mimeData());
    JudgeDrag(event, true);
}

void DialogWindow::dragMoveEvent(QDragMoveEvent* event) {
    JudgeDrag(event, false);
}

void DialogWindow::dragLeaveEvent(QDragLeaveEvent*) {
    m_dragged.clear();
}

void DialogWindow::dropEvent(QDropEvent* event) {
    std::vector<std::u16string> files = JudgeDrag(event, false);
    m_dragged.clear();
    if (files.empty())
        return;
    // Queued: the dragging program waits for the drop to end.
    QTimer::singleShot(0, this,
                       [owner = m_owner, point = PointOf(event), files = std::move(files)] {
                           owner->OnDropFiles(point, files);
                       });
}

void DialogWindow::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // Only losing activation goes on; with no focused button to spare, just the template's default
    // survives.
    if (event->type() != QEvent::ActivationChange || isActiveWindow())
        return;
    KeepDefaultOnlyOn(nullptr);
}

void DialogWindow::setVisible(bool visible) {
    QDialog::setVisible(visible);
    if (visible)
        KeepDefaultOnlyOn(focusWidget());
}

void DialogWindow::KeepDefaultOnlyOn(const QWidget* focused) {
    for (QPushButton* button : findChildren<QPushButton*>())
        if (button != focused && !button->property(kTemplateDefault).toBool())
            button->setDefault(false);
}

void DialogWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    OfferNoResizeOrMinimize(this);
}

// Works on a copy of m_dragged: a point the owner refuses empties the copy alone, so the next move
// can still be accepted.
std::vector<std::u16string> DialogWindow::JudgeDrag(QDropEvent* event, bool anywhere) {
    std::vector<std::u16string> files;
    if (event->possibleActions() & Qt::CopyAction)
        files = m_dragged;
    if (!files.empty() && !anywhere && !m_owner->OnDragFilesOver(PointOf(event), files.size()))
        files.clear();
    if (files.empty()) {
        event->ignore();
    } else {
        // Copy is set explicitly, since the source may propose another action, such as a move,
        // while also allowing a copy.
        event->setDropAction(Qt::CopyAction);
        event->accept();
    }
    return files;
}
