// Opens a file named by a UTF-16 path, as the file dialog hands it over, with
// the system's own 8-bit file-name encoding, for reading in the given stdio
// mode. Anything but a regular file answers null at once, without blocking.
#pragma once

#include <cstdio>
#include <string_view>

std::FILE* OpenWidePath(std::u16string_view path, const char* mode);
