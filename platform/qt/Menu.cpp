/*
 * Adds separators and commands to a menu that already has a Qt menu behind it, and sends a chosen
 * command's id to the owner dialog's OnSysCommand.
 */
#include "platform/Menu.h"
#include "platform/Dialog.h"
#include "platform/qt/QtHandles.h"

#include <QMenu>

bool CMenu::AppendMenu(unsigned flags, std::uintptr_t commandId, const char16_t* text) {
    if (!m_menu || !m_menu->menu)
        return false;
    if (flags & MF_SEPARATOR) {
        m_menu->menu->addSeparator();
        return true;
    }
    QAction* action = m_menu->menu->addAction(QString::fromUtf16(text ? text : u""));
    CDialog* owner = m_menu->owner;
    // The lambda keeps a bare pointer, so the dialog must outlive the action.
    QObject::connect(action, &QAction::triggered, action, [owner, commandId] {
        owner->OnSysCommand(static_cast<unsigned>(commandId), 0);
    });
    return true;
}
