// Layer-internal: the program's own name, the caption of its messages and the
// name its windows answer to, whatever its file is called.
#pragma once

inline constexpr wchar_t kProgramNameWide[] = L"Velmora";
