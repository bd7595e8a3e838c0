// Where the Windows program's own lines go: the standard stream it was given
// (output redirected), or the console it was started from. A program started
// from Explorer has neither.
#pragma once

#include "platform/win32/SystemApi.h"

#include <string_view>

// The stream the program was given, or its console's, or null: no console.
HANDLE StandardStream(DWORD which);

// Writes to a redirected stream as UTF-8 with the system's line ends, to a
// console as its own text; false when it could not take the text.
bool WriteTo(HANDLE stream, std::wstring_view text);

// Lets go of the console StandardStream took from the program's parent, so
// that closing that console does not end the program with it.
void ReleaseParentConsole();
