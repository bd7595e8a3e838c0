// What only the Qt implementation's tests reach besides the shared driver:
// the toolkit's widgets behind the seam's handles, and what the X server
// holds of a window.
#pragma once

#include "support/DialogDriver.h"

#include "platform/qt/QtHandles.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <vector>

template <typename T> T* Control(HWND window, int id) {
    return WidgetFromHandle(window)->findChild<T*>(QString::number(id));
}
template <typename T> T* Control(QWidget* window, int id) {
    return window->findChild<T*>(QString::number(id));
}

// The shared driver's calls on the toolkit's widgets behind its handles.
inline int RunModal(CDialog& dialog, const std::function<void(QWidget*)>& script) {
    return RunModal(dialog, [&](HWND window) { script(WidgetFromHandle(window)); });
}
inline void WhenModalShows(QWidget* current, std::function<void(QWidget*)> script) {
    WhenModalShows(HandleFromWidget(current),
                   [script = std::move(script)](HWND modal) { script(WidgetFromHandle(modal)); });
}
inline QPoint CentreIn(QWidget* window, QWidget* child) {
    return child->mapTo(window, child->rect().center());
}
inline void Click(QWidget* window, QWidget* child, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(window->windowHandle(), button, {}, CentreIn(window, child));
}
inline void Key(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(window->windowHandle(), key, modifiers);
}

inline Qt::Key QtKey(KeyName key) {
    switch (key) {
    case KeyName::Escape:
        return Qt::Key_Escape;
    case KeyName::Return:
        return Qt::Key_Return;
    case KeyName::KeypadEnter:
        return Qt::Key_Enter;
    case KeyName::Tab:
        return Qt::Key_Tab;
    case KeyName::Space:
        return Qt::Key_Space;
    case KeyName::Menu:
        return Qt::Key_Menu;
    case KeyName::F10:
        return Qt::Key_F10;
    case KeyName::A:
        return Qt::Key_A;
    }
    return Qt::Key_unknown;
}

inline QPoint QtPoint(POINT p) {
    return {p.x, p.y};
}

Shot ShotOf(const QImage& image);

// On the toolkit's Wayland platform: the compositor's screen cannot be read
// by a client, so what a surface shows is read from its own buffer as each
// swap presents it (support/qt/FirstPresentedFrame.cpp sees every swap).
bool OnWayland();
// The last frame presented on the surface there; null when none was.
Shot LastPresentedFrame(const QWindow* surface);

// A 32-bit property of a window as the X server holds it, as a window manager
// reads it; empty when it is not set.
std::vector<std::uint32_t> WindowProperty(QWidget* window, const char* name);

// Stops, when each test ends, the polls WhenModalShows left waiting, so that
// none can take over the next test's windows.
class ModalPollsEndWithTheTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override;
};
