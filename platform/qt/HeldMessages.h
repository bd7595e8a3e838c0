// What AfxMessageBox asks of the held messages.
#pragma once

#include <string_view>

// Keeps the text for later and returns true while messages are held.
bool HoldMessage(std::u16string_view text);
