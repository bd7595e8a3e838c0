// Layer-internal: the caption of every message box the program shows, the
// name of its own file without the extension ("Velmora" for Velmora.exe,
// "Other" for a copy renamed Other.exe), as Windows programs name themselves.
#pragma once

#include <string>

// The program's own name (res/ProgramName.h) when the system cannot tell the file's.
const std::wstring& MessageCaption();
