// Layer-internal: a disk file opened for overlapped reads by its UTF-16 name, or
// INVALID_HANDLE_VALUE for anything else (a pipe, a console, a device, a
// folder, a name with a NUL in it, or a name that cannot be opened).
#pragma once

#include "platform/win32/SystemApi.h"

#include <string>
#include <string_view>

// refusal: the system's words for why the name could not be opened, or empty
// for something that opened but is no disk file.
HANDLE OpenRegularFileHandle(std::u16string_view path, std::string& refusal);
