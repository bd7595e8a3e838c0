// Layer-internal: the files of a WM_DROPFILES. Any program on the desktop can
// post the message with any handle at all, so a handle is read, and freed,
// only once it has been found to be a drop.
#pragma once

#include "platform/win32/SystemApi.h"

#include <string>
#include <vector>

// A block of this process's memory laid out as a drop: the whole header, and
// the list of names after it ending inside the block.
bool IsFileDrop(HDROP drop);

// The names, in order, of a handle that is a drop.
std::vector<std::u16string> DroppedNames(HDROP drop);
