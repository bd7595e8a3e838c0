// Layer-internal: what a drag from another program carries, as the dialog's
// drop handlers take it.
#pragma once

#include "platform/Dialog.h"

#include <string>
#include <vector>

class QDropEvent;
class QMimeData;

// The first two local files a drag's list of URIs names, as paths of their
// name bytes; none when an entry before them is anything else (a web address,
// another host's file, a folder, a broken name). The list is read no further.
std::vector<std::u16string> LocalFiles(const QMimeData* data);

// The event's point, in the window's coordinates.
POINT PointOf(const QDropEvent* event);
