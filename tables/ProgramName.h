// The program's own name, for every system's start-up and platform layer:
// the first word of every line it prints, the caption of its messages and the
// name its windows answer to, whatever name its file was installed under.
#pragma once

inline constexpr char kProgramName[] = "Velmora";
