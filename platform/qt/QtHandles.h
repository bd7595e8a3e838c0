// Layer-internal: how the opaque handles map onto Qt objects. Included only by
// platform/ sources and by tests that need real windows.
#pragma once

#include "platform/Handles.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QPointer>
#include <QSurfaceFormat>
#include <QWidget>
#include <QWindow>

#include <memory>

class QMenu;
class CDialog;

inline QWidget* WidgetFromHandle(HWND window) {
    return reinterpret_cast<QWidget*>(window);
}
inline HWND HandleFromWidget(QWidget* widget) {
    return reinterpret_cast<HWND>(widget);
}

// A drawing device: a window's GL surface, or the painter of a paint handler.
struct PlatformDC {
    QPointer<QWidget> widget;
    QPointer<QWindow> surface;
    QSurfaceFormat format;
    std::unique_ptr<QPainter> painter;
};

struct PlatformIcon {
    QIcon icon;
};

struct PlatformMenu {
    QMenu* menu = nullptr;
    CDialog* owner = nullptr;
};

// Sent to the top-level window whenever a GL surface in it comes on screen,
// the first time and after it was hidden (minimized, unmapped): frames
// presented while it was off screen were shown nowhere.
constexpr QEvent::Type kSurfaceExposed = static_cast<QEvent::Type>(QEvent::User + 1);

// The native GL child window that GetDC put into a widget, or null.
QWindow* GLSurfaceOf(QWidget* widget);

// The Qt window behind a dialog, null before DoModal.
QWidget* DialogWidget(const CDialog& dialog);
