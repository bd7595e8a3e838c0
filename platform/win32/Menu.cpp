/*
 * Adds an entry to the system menu held in m_menu, or answers false when there is none.
 */
#include "platform/win32/SystemApi.h"

#include "platform/Menu.h"

bool CMenu::AppendMenu(unsigned flags, std::uintptr_t commandId, const char16_t* text) {
    if (!m_menu)
        return false;
    return ::AppendMenuW(reinterpret_cast<HMENU>(m_menu), flags, commandId,
                         reinterpret_cast<const wchar_t*>(text)) != FALSE;
}
