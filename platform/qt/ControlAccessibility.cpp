#include "platform/qt/ControlAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QJsonObject>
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

void SetAccessibleTexts(QWidget* widget, const QJsonObject& control) {
    const QString name = control.value(QStringLiteral("accessibleName")).toString();
    const QString description = control.value(QStringLiteral("accessibleDescription")).toString();
    if (!name.isEmpty())
        widget->setAccessibleName(name);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
    if (control.value(QStringLiteral("accessibleRole")).toString() == QLatin1String("graphic"))
        QAccessible::registerAccessibleInterface(new PictureAccessible(widget));
}
