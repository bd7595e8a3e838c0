#include "platform/qt/ControlAccessibility.h"

#include "tables/DialogTemplate.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>
#include <QWidget>

namespace {

// A control a screen reader speaks as one picture, with its name and
// description; what the layer draws it with inside stays out of the tree.
class PictureAccessible : public QAccessibleWidget {
  public:
    explicit PictureAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
};

} // namespace

void SetAccessibleTexts(QWidget* widget, const DialogControl& control) {
    if (control.accessibleName)
        widget->setAccessibleName(QString::fromUtf16(control.accessibleName));
    if (control.accessibleDescription)
        widget->setAccessibleDescription(QString::fromUtf16(control.accessibleDescription));
    if (control.role == AccessibleRole::Graphic)
        QAccessible::registerAccessibleInterface(new PictureAccessible(widget));
}
