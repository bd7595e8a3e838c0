// Building a dialog's window from its template: the window's title, font,
// size and style, its controls where the template puts them, in dialog units,
// and its window menu.
#include "platform/qt/DialogImpl.h"

#include "platform/Icon.h"
#include "platform/ScrollBar.h"
#include "platform/qt/ControlAccessibility.h"
#include "platform/qt/DialogScrollBar.h"
#include "tables/DialogTemplate.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <vector>

namespace {

constexpr int kNoControlId = -1;

QString FromTemplate(const char16_t* text) {
    return text ? QString::fromUtf16(text) : QString();
}

} // namespace

bool CDialog::Impl::Build(CDialog* owner) {
    const DialogTemplate* layout = FindDialogTemplate(templateId);
    if (!layout)
        return false;

    // A window of its own for each modal run.
    controls.clear();
    firstTabStop = nullptr;
    // Without a parent, a dialog opened from another one is owned by it.
    QWidget* parentWidget = parent ? DialogWidget(*parent) : QApplication::activeModalWidget();
    window = std::make_unique<DialogWindow>(owner, parentWidget);
    window->setWindowTitle(FromTemplate(layout->title));

    // The template's face is the system's dialog font, whatever it is called here.
    QFont font = QApplication::font();
    font.setPointSize(layout->fontPoints);
    font.setItalic(false);
    window->setFont(font);
    const DialogUnits du = MeasureUnits(font);

    // No sizing border, no minimize or maximize box; an application window
    // gets a taskbar entry of its own.
    Qt::WindowFlags flags = (layout->appWindow ? Qt::Window : Qt::Dialog) |
                            Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (layout->systemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    window->setWindowFlags(flags);
    window->setFixedSize(du.X(layout->cx), du.Y(layout->cy));

    for (const DialogControl& control : layout->controls) {
        QWidget* widget = BuildControl(owner, control, du);
        if (widget && control.id != kNoControlId)
            controls[control.id] = widget;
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

QWidget* CDialog::Impl::BuildControl(CDialog* owner, const DialogControl& control,
                                     const DialogUnits& du) {
    const QString text = FromTemplate(control.text);
    const int id = control.id;

    QWidget* widget = nullptr;
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton: {
        auto* button = new QPushButton(text, window.get());
        button->setAutoDefault(true);
        button->setDefault(control.kind == ControlKind::DefaultPushButton);
        button->setProperty(kTemplateDefault, button->isDefault());
        QObject::connect(button, &QPushButton::clicked, button,
                         [owner, id] { owner->OnCommand(id); });
        widget = button;
        break;
    }
    case ControlKind::Static: {
        auto* label = new QLabel(text, window.get());
        label->setTextFormat(Qt::PlainText);
        widget = label;
        break;
    }
    case ControlKind::Icon: {
        auto* label = new QLabel(window.get());
        if (HICON icon = LoadAppIcon(control.iconId)) {
            const int side = GetSystemMetrics(SM_CXICON);
            label->setPixmap(icon->icon.pixmap(side, side));
        }
        widget = label;
        break;
    }
    case ControlKind::HorizontalScrollBar:
        // Its reports reach the dialog with the object the program attached.
        widget = new DialogScrollBar(window.get(), [owner, this, id](unsigned code, unsigned pos) {
            owner->OnHScroll(code, pos, static_cast<DialogScrollBar*>(controls[id])->Attached());
        });
        break;
    }
    if (!widget)
        return nullptr;
    if (id != kNoControlId)
        widget->setObjectName(QString::number(id));
    SetAccessibleTexts(widget, control);
    widget->setGeometry(du.X(control.x), du.Y(control.y), du.X(control.cx), du.Y(control.cy));
    const bool tabStop = control.tabStop;
    widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::NoFocus);
    if (tabStop && !firstTabStop)
        firstTabStop = widget;
    return widget;
}
