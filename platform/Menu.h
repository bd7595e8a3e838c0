// A window's menu: entries that send their command to the owner's OnSysCommand.
//
// Contract: a CMenu is the layer's, handed out by CDialog::GetSystemMenu for
// as long as the dialog's window lives. AppendMenu adds an entry or a
// separator after the toolkit's own entries; false only when the window has
// no menu.
//
// Less than the Windows original: AppendMenu knows MF_STRING and MF_SEPARATOR
// alone; other flags (checked, greyed, pop-ups) are not there.
#pragma once

#include <cstdint>

constexpr unsigned MF_STRING = 0x0000;
constexpr unsigned MF_SEPARATOR = 0x0800;

struct PlatformMenu;

class CMenu {
  public:
    explicit CMenu(PlatformMenu* menu) : m_menu(menu) {}
    // An '&' marks the next letter as the entry's access key.
    bool AppendMenu(unsigned flags, std::uintptr_t commandId = 0, const char16_t* text = nullptr);

  private:
    PlatformMenu* m_menu;
};
