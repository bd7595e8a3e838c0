#include "platform/qt/DialogScrollBar.h"

#include "platform/ScrollBar.h"
#include "platform/qt/ScrollBarAccessible.h"

#include <QAccessible>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>

namespace {
// A new control's range, until the program sets one.
constexpr int kInitialMin = 0;
constexpr int kInitialMax = 100;
} // namespace

DialogScrollBar::DialogScrollBar(QWidget* parent, Notify notify)
    : QScrollBar(Qt::Horizontal, parent), m_notify(std::move(notify)) {
    setRange(kInitialMin, kInitialMax);
    setValue(kInitialMin);
    setFocusPolicy(Qt::NoFocus);
    setContextMenuPolicy(Qt::PreventContextMenu);
    connect(this, &QAbstractSlider::actionTriggered, this,
            [this](int action) { OnAction(action); });
    // The toolkit's cache owns the interface and drops it with the widget.
    QAccessible::registerAccessibleInterface(new ScrollBarAccessible(this));
}

void DialogScrollBar::DragThumbTo(int position) {
    const auto reported = static_cast<unsigned>(std::clamp(position, minimum(), maximum()));
    m_notify(SB_THUMBTRACK, reported);
    m_notify(SB_THUMBPOSITION, reported);
    m_notify(SB_ENDSCROLL, 0);
    setSliderPosition(m_position);
}

void DialogScrollBar::SetProgramRange(int minPos, int maxPos) {
    setRange(minPos, maxPos);
    m_position = value();
}

void DialogScrollBar::SetProgramPosition(int position) {
    setValue(position);
    m_position = value();
    QAccessibleValueChangeEvent changed(this, m_position);
    QAccessible::updateAccessibility(&changed);
}

void DialogScrollBar::OnAction(int action) {
    unsigned code = SB_ENDSCROLL;
    unsigned reported = 0;
    switch (action) {
    case SliderSingleStepSub:
        code = SB_LINELEFT;
        break;
    case SliderSingleStepAdd:
        code = SB_LINERIGHT;
        break;
    case SliderPageStepSub:
        code = SB_PAGELEFT;
        break;
    case SliderPageStepAdd:
        code = SB_PAGERIGHT;
        break;
    case SliderToMinimum:
        code = SB_LEFT;
        break;
    case SliderToMaximum:
        code = SB_RIGHT;
        break;
    case SliderMove:
        // Only a drag of the thumb: Qt also reports the program's own resets.
        if (!isSliderDown()) {
            setSliderPosition(m_position);
            return;
        }
        code = SB_THUMBTRACK;
        m_trackPosition = sliderPosition();
        m_tracked = true;
        reported = static_cast<unsigned>(m_trackPosition);
        break;
    default:
        return;
    }
    // Qt has already moved the slider; only the program may move it.
    setSliderPosition(m_position);
    m_notify(code, reported);
    setSliderPosition(m_position);
}

void DialogScrollBar::mousePressEvent(QMouseEvent* event) {
    // A dialog scroll bar answers the left button alone; Qt would also drag or
    // jump the thumb with the middle one.
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QStyle::SubControl part = style()->hitTestComplexControl(
        QStyle::CC_ScrollBar, &option, event->position().toPoint(), this);
    const bool inChannel =
        part == QStyle::SC_ScrollBarAddPage || part == QStyle::SC_ScrollBarSubPage;
    // Qt jumps the thumb to a click in the channel with Shift, or wherever the
    // style says so; here such a click pages, as any other click there does.
    if (inChannel) {
        m_notify(part == QStyle::SC_ScrollBarSubPage ? SB_PAGELEFT : SB_PAGERIGHT, 0);
        setSliderPosition(m_position);
        event->accept();
        return;
    }
    QScrollBar::mousePressEvent(event);
}

void DialogScrollBar::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        event->accept();
        return;
    }
    QScrollBar::mouseMoveEvent(event);
}

void DialogScrollBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const bool dragging = isSliderDown();
    QScrollBar::mouseReleaseEvent(event);
    if (dragging && m_tracked)
        m_notify(SB_THUMBPOSITION, static_cast<unsigned>(m_trackPosition));
    m_tracked = false;
    m_notify(SB_ENDSCROLL, 0);
}

void DialogScrollBar::wheelEvent(QWheelEvent* event) {
    const int delta = event->angleDelta().y() + event->angleDelta().x();
    if (delta != 0)
        m_notify(delta > 0 ? SB_LINELEFT : SB_LINERIGHT, 0);
    event->accept();
}
