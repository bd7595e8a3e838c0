// Layer-internal: the list of URIs another program's drag offers, read from
// the drag's X selection a piece at a time, and only as far as the reader
// wants it: the toolkit's own reading fetches the whole list, however long.
#pragma once

#include <functional>
#include <string_view>

enum class DragList {
    kNone,   // no drag source on this display gives one; nothing was read
    kRead,   // read as far as wanted, or to its end
    kBroken, // the source stopped answering or sent what is no list
};

// Hands want() the list as far as it has come, each time more comes (end
// true once it is all there), until want() says it needs no more.
DragList ReadDragList(const std::function<bool(std::string_view list, bool end)>& want);
