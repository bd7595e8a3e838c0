// Layer-internal: how the opaque handles map onto Qt objects. Included only by
// platform/ sources and by tests that need a real window for the GL code.
#pragma once

#include "platform/Handles.h"

#include <QWidget>

inline QWidget* WidgetFromHandle(HWND window) { return reinterpret_cast<QWidget*>(window); }
inline HWND HandleFromWidget(QWidget* widget) { return reinterpret_cast<HWND>(widget); }
