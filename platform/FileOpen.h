// Opens a file named by a UTF-16 path, as the file dialog hands it over, by
// the name's bytes (UTF-8, and bytes kept as PathBytes.h keeps them), for
// reading in the given stdio mode. Anything but a regular file answers null at once, without
// blocking.
#pragma once

#include <cstdio>
#include <string_view>

std::FILE* OpenWidePath(std::u16string_view path, const char* mode);
