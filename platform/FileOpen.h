// Opening a file named by a UTF-16 path, as the file dialog hands it over.
//
// Contract: OpenWidePath opens the file by its name's bytes (UTF-8, and any
// byte that is not, as the layer keeps such bytes in a path) for reading in
// the given stdio mode. Anything but a regular file answers null at once,
// without blocking; so does a name that cannot be opened.
#pragma once

#include <cstdio>
#include <string_view>

std::FILE* OpenWidePath(std::u16string_view path, const char* mode);
