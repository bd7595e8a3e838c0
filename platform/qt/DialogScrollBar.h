// Layer-internal: a horizontal QScrollBar with the semantics of a dialog
// scroll bar control. Qt moves a scroll bar itself on arrow and channel
// clicks, the wheel and keys; this one reports the action and puts the thumb
// back where the program last set it.
#pragma once

#include <QScrollBar>

#include <functional>

class CScrollBar;

class DialogScrollBar : public QScrollBar {
  public:
    using Notify = std::function<void(unsigned code, unsigned position)>;

    DialogScrollBar(QWidget* parent, Notify notify);

    void SetProgramRange(int minPos, int maxPos);
    void SetProgramPosition(int position);
    int ProgramPosition() const { return m_position; }
    // The program's object that stands for this control, as its reports
    // reach the dialog; null while none is attached.
    CScrollBar* Attached() const { return m_attached; }
    void SetAttached(CScrollBar* attached) { m_attached = attached; }

    // What a drag of the thumb to that position reports (track, then the
    // final position, then the end of scrolling), for an assistive
    // technology that sets the value: thumb, value and what the program does
    // with it can then never disagree.
    void DragThumbTo(int position);

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    void OnAction(int action);

    Notify m_notify;
    CScrollBar* m_attached = nullptr;
    int m_position = 0;
    int m_trackPosition = 0;
    bool m_tracked = false;
};
