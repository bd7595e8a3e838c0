/*
 * Answers a screen reader's value calls straight from the dialog's scroll bar, keeping no copy of
 * its own.
 */
#include "platform/qt/ScrollBarAccessible.h"

#include "platform/qt/DialogScrollBar.h"

ScrollBarAccessible::ScrollBarAccessible(DialogScrollBar* bar)
    : QAccessibleWidget(bar, QAccessible::ScrollBar), m_bar(bar) {}

QVariant ScrollBarAccessible::currentValue() const {
    return m_bar->ProgramPosition();
}

void ScrollBarAccessible::setCurrentValue(const QVariant& value) {
    bool number = false;
    const int position = value.toInt(&number);
    // toInt gives 0 for a value that is no number; without this test that would drag the thumb to
    // 0.
    if (number)
        m_bar->DragThumbTo(position);
}

QVariant ScrollBarAccessible::maximumValue() const {
    return m_bar->maximum();
}

QVariant ScrollBarAccessible::minimumValue() const {
    return m_bar->minimum();
}
