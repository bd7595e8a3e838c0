// Building a dialog's window from its template: the window's title, font,
// size and style, its controls where the template puts them, in dialog units,
// and its window menu.
#include "platform/qt/DialogImpl.h"

#include "platform/Icon.h"
#include "platform/Resource.h"
#include "platform/ScrollBar.h"
#include "platform/qt/ControlAccessibility.h"
#include "platform/qt/QtScrollBar.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <vector>

namespace {

constexpr int kNoControlId = -1;

bool HasStyle(const QJsonObject& object, const char* style) {
    return object.value(QStringLiteral("style")).toArray().contains(QLatin1String(style)) ||
           object.value(QStringLiteral("exStyle")).toArray().contains(QLatin1String(style));
}

} // namespace

bool CDialog::Impl::Build(CDialog* owner) {
    ResourceBytes bytes;
    if (!FindResourceBytes(RT_DIALOG, templateId, bytes))
        return false;
    const QJsonObject layout =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char*>(bytes.data),
                                           static_cast<qsizetype>(bytes.size)))
            .object();
    if (layout.isEmpty())
        return false;

    // A window of its own for each modal run.
    controls.clear();
    firstTabStop = nullptr;
    // Without a parent, a dialog opened from another one is owned by it.
    QWidget* parentWidget = parent ? DialogWidget(*parent) : QApplication::activeModalWidget();
    window = std::make_unique<DialogWindow>(owner, parentWidget);
    window->setWindowTitle(layout.value(QStringLiteral("title")).toString());

    // The template's face is the system's dialog font, whatever it is called here.
    QFont font = QApplication::font();
    const QJsonObject fontRecord = layout.value(QStringLiteral("font")).toObject();
    font.setPointSize(fontRecord.value(QStringLiteral("points")).toInt(8));
    font.setItalic(fontRecord.value(QStringLiteral("italic")).toBool(false));
    window->setFont(font);
    const DialogUnits du = MeasureUnits(font);

    // No sizing border, no minimize or maximize box; an application window
    // gets a taskbar entry of its own.
    Qt::WindowFlags flags = (HasStyle(layout, "appwindow") ? Qt::Window : Qt::Dialog) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (HasStyle(layout, "sysmenu"))
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    const QJsonArray size = layout.value(QStringLiteral("size")).toArray();
    window->setFixedSize(du.X(size.at(0).toInt()), du.Y(size.at(1).toInt()));

    for (const QJsonValue control : layout.value(QStringLiteral("controls")).toArray()) {
        QWidget* widget = BuildControl(owner, control.toObject(), du);
        const int id = control.toObject().value(QStringLiteral("id")).toInt(kNoControlId);
        if (widget && id != kNoControlId)
            controls[id] = widget;
    }

    auto* windowMenu = new QMenu(window.get());
    // The window manager's own entry, in the toolkit's words for it.
    const QString close = QCoreApplication::translate("QMdiSubWindow", "&Close");
    QObject::connect(windowMenu->addAction(close), &QAction::triggered, windowMenu,
                     [owner] { owner->OnSysCommand(SC_CLOSE, 0); });
    window->m_menu = windowMenu;
    // Its timers tick at once whenever its drawing surface comes on screen:
    // what they would present while it is off screen is shown nowhere.
    window->m_surfaceShown = [this, owner] {
        std::vector<std::uintptr_t> running;
        for (const auto& [id, timer] : timers)
            if (timer->isActive())
                running.push_back(id);
        for (std::uintptr_t id : running)
            owner->OnTimer(id);
    };
    menuHandle = {windowMenu, owner};
    menu = std::make_unique<CMenu>(&menuHandle);
    return true;
}

QWidget* CDialog::Impl::BuildControl(CDialog* owner, const QJsonObject& control,
                                     const DialogUnits& du) {
    const QString kind = control.value(QStringLiteral("kind")).toString();
    const QString text = control.value(QStringLiteral("text")).toString();
    const int id = control.value(QStringLiteral("id")).toInt(kNoControlId);
    const QJsonArray rect = control.value(QStringLiteral("rect")).toArray();

    QWidget* widget = nullptr;
    if (kind == QLatin1String("button") || kind == QLatin1String("defbutton")) {
        auto* button = new QPushButton(text, window.get());
        button->setAutoDefault(true);
        button->setDefault(kind == QLatin1String("defbutton"));
        button->setProperty(kTemplateDefault, button->isDefault());
        QObject::connect(button, &QPushButton::clicked, button,
                         [owner, id] { owner->OnCommand(id); });
        widget = button;
    } else if (kind == QLatin1String("static")) {
        auto* label = new QLabel(text, window.get());
        label->setTextFormat(Qt::PlainText);
        widget = label;
    } else if (kind == QLatin1String("icon")) {
        auto* label = new QLabel(window.get());
        if (HICON icon = LoadAppIcon(control.value(QStringLiteral("icon")).toInt())) {
            const int side = GetSystemMetrics(SM_CXICON);
            label->setPixmap(icon->icon.pixmap(side, side));
        }
        widget = label;
    } else if (kind == QLatin1String("hscrollbar")) {
        widget = new WinScrollBar(window.get(), [owner, this, id](unsigned code, unsigned pos) {
            CScrollBar bar;
            bar.Attach(HandleFromWidget(controls[id]));
            owner->OnHScroll(code, pos, &bar);
        });
    } else {
        return nullptr;
    }
    if (id != kNoControlId)
        widget->setObjectName(QString::number(id));
    SetAccessibleTexts(widget, control);
    widget->setGeometry(du.X(rect.at(0).toInt()), du.Y(rect.at(1).toInt()),
                        du.X(rect.at(2).toInt()), du.Y(rect.at(3).toInt()));
    const bool tabStop = HasStyle(control, "tabstop");
    widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
    if (tabStop && !firstTabStop)
        firstTabStop = widget;
    return widget;
}
