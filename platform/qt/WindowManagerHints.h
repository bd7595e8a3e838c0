// Layer-internal: what the program's windows tell the window manager over
// the X connection, beside what the toolkit tells it.
#pragma once

class QWidget;

// A window of fixed size at the window manager: the Motif hints that managers
// read for the functions and decorations they offer say move and close only,
// with a title, a border and the window menu. Qt advertises resizing there
// whenever the window's size limits were not yet fixed when its native window
// was made, which for a dialog is always.
void OfferNoResizeOrMinimize(QWidget* window);
