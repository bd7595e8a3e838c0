// Layer-internal: what a drag from another program carries, as the dialog's
// drop handlers take it.
#pragma once

#include "platform/Dialog.h"

#include <string>
#include <vector>

class QDropEvent;
class QMimeData;

// The local files a drag carries; none when it carries anything else as well
// (a web address, another host's file, a folder, text).
std::vector<std::u16string> LocalFiles(const QMimeData* data);

// The event's point, in the window's coordinates.
POINT PointOf(const QDropEvent* event);
