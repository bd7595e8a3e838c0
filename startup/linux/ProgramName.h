// The program's own name: the first word of every line it prints, the
// caption of its messages and its window class, whatever name its file was
// installed under.
#pragma once

constexpr char kProgramName[] = "Velmora";
