// Layer-internal: the scroll bar as a screen reader sees it.
#pragma once

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class DialogScrollBar;

// The scroll bar as a screen reader sees it: its value is the thumb's place,
// and setting it (or the bridge's increase and decrease, a step at a time)
// drags the thumb there, so that the mix follows as it follows the mouse.
class ScrollBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit ScrollBarAccessible(DialogScrollBar* bar);

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

  private:
    DialogScrollBar* m_bar;
};
