// Layer-internal: the toolkit window behind a CDialog, which routes the
// window's events to the dialog's handlers: keys, the close box, the window
// menu, painting, drops, and the drawing surface coming on screen.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class CDialog;
class QMenu;

// Set on a push button that the template made the default one.
inline const char* const kTemplateDefault = "templateDefault";

class DialogWindow : public QDialog {
  public:
    DialogWindow(CDialog* owner, QWidget* parent) : QDialog(parent), m_owner(owner) {}

    // Hidden, not closed: closing a window destroys its native children, and
    // with them a GL surface whose context the owner still needs for its
    // teardown. Hiding ends the modal loop all the same.
    void End(int result);
    void ShowWindowMenu(const QPoint& globalPos);

    QMenu* m_menu = nullptr;
    std::function<void()> m_surfaceShown;

  protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // Local files enter anywhere: only then do the moves that follow reach the
    // window, and each of them says whether its point would take them.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A template without a default button has one only while a push button
    // has the focus; the toolkit would go on drawing the last focused one as
    // the default while another window is in front.
    void changeEvent(QEvent* event) override;
    // Shown without a focused push button (a start-up that stopped early),
    // the toolkit would still draw the first one as the default.
    void setVisible(bool visible) override;
    // Before the window is mapped, when the manager reads its hints.
    void showEvent(QShowEvent* event) override;

  private:
    // The local files a copy would take, anywhere or at the event's point; when
    // there are none, the event is refused.
    std::vector<std::u16string> JudgeDrag(QDropEvent* event, bool anywhere);
    // Only the focused push button, if any, and the template's own default
    // stay the default.
    void KeepDefaultOnlyOn(const QWidget* focused);

    CDialog* m_owner;
    // What the drag under way carries, fetched from the dragging program once,
    // as it enters: each fetch is a round trip through the display.
    std::vector<std::u16string> m_dragged;
};
