// The program's one kind of message: modal, an OK button only, the
// application's name as caption.
//
// Contract (user-interface thread): AfxMessageBox shows the text as plain
// text over the program's active window and returns IDOK once the user has
// answered. The busy pointer gives way to the arrow while it shows.
//
// Less than the Windows original: AfxMessageBox takes no type or help
// context; there is no other button, icon or answer than OK.
#pragma once

#include <string_view>

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

int AfxMessageBox(std::u16string_view text);
