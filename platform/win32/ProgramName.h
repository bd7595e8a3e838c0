// Layer-internal: the program's own name (tables/ProgramName.h) as the system's
// wide calls take it.
#pragma once

#include "tables/ProgramName.h"

#include <array>
#include <cstddef>

// Each character as it is: the name is ASCII.
inline constexpr std::array<wchar_t, sizeof kProgramName> kProgramNameWide = [] {
    std::array<wchar_t, sizeof kProgramName> wide{};
    for (std::size_t i = 0; i < sizeof kProgramName; ++i)
        wide[i] = static_cast<wchar_t>(kProgramName[i]);
    return wide;
}();
