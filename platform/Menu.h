// A window's menu: entries that send their command to the owner's OnSysCommand.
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
