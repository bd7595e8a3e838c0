// Text from outside (a file name, an option, a setting) as it may be printed
// on a terminal: control characters, and bytes that are not UTF-8, escaped as
// \xHH (a backslash as \\), so that no escape sequence reaches the terminal.
#pragma once

#include <string>
#include <string_view>

std::string Printable(std::string_view bytes);
