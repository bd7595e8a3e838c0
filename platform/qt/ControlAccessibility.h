// Layer-internal: the names, roles and descriptions a screen reader hears
// for the controls of a window template.
#pragma once

struct DialogControl;
class QWidget;

// Names and roles for screen readers from the template; the visible texts
// are not touched. The toolkit's cache owns the interface from here on and
// drops it with the widget.
void SetAccessibleTexts(QWidget* widget, const DialogControl& control);
