// Runs a dialog modally while a script drives it with real input events from
// inside its loop, and reads back what the X server shows.
#pragma once

#include "platform/Dialog.h"
#include "platform/qt/QtHandles.h"
#include "support/Mismatches.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

constexpr int kLeftOpen = -100;
// How long a wait for what the program does may take before it fails: long
// enough for a sanitizer build on two busy cores, and spent only on failure.
constexpr int kWaitBoundMs = 20000;

// The script runs once the window shows; a dialog it leaves open is ended, so
// that a failed assertion never hangs the run.
inline int RunModal(CDialog& dialog, const std::function<void(QWidget*)>& script) {
    QTimer::singleShot(0, [&] {
        QWidget* window = DialogWidget(dialog);
        if (!window || !QTest::qWaitForWindowExposed(window, kWaitBoundMs)) {
            ADD_FAILURE() << "dialog window never showed";
        } else {
            script(window);
        }
        if (DialogWidget(dialog) && DialogWidget(dialog)->isVisible())
            dialog.EndDialog(kLeftOpen);
    });
    return dialog.DoModal();
}

inline QMenu* WaitForMenu(int timeoutMs = kWaitBoundMs) {
    QMenu* menu = nullptr;
    (void)QTest::qWaitFor(
        [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; },
        timeoutMs);
    return menu;
}

inline std::vector<QPointer<QTimer>>& ModalPolls() {
    static std::vector<QPointer<QTimer>> polls;
    return polls;
}

// A poll still waiting when its test ends is stopped, so that it cannot take
// over the next test's windows.
class ModalPollsEndWithTheTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        for (const QPointer<QTimer>& poll : ModalPolls())
            delete poll.data();
        ModalPolls().clear();
    }
};

// Runs script on the next modal window other than current once it shows (the
// caller then opens it, usually by a click that blocks in its loop). A window
// the script leaves open is closed, so that a failed assertion never hangs.
inline void WhenModalShows(QWidget* current, std::function<void(QWidget*)> script) {
    auto* poll = new QTimer;
    ModalPolls().emplace_back(poll);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, current, script = std::move(script)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == current || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        QPointer<QWidget> guard(modal);
        script(modal);
        if (guard && guard->isVisible())
            guard->close();
    });
    poll->start();
}

template <typename T> T* Control(QWidget* window, int id) {
    return window->findChild<T*>(QString::number(id));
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

// A part of the scroll bar, in the window's coordinates.
inline QRect ScrollPart(QWidget* window, QScrollBar* bar, QStyle::SubControl part) {
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = bar->invertedAppearance();
    option.state |= QStyle::State_Horizontal;
    const QRect r = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    return QRect(bar->mapTo(window, r.topLeft()), r.size());
}

// Drags the thumb by the mouse to a window x coordinate.
inline void DragThumbTo(QWidget* window, QScrollBar* bar, int windowX) {
    QWindow* w = window->windowHandle();
    const QPoint from = ScrollPart(window, bar, QStyle::SC_ScrollBarSlider).center();
    const QPoint to(std::clamp(windowX, 0, window->width() - 1), from.y());
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 8; ++step)
        QTest::mouseMove(w, from + (to - from) * step / 8, 5);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
}

// What the X server shows of the drawing surface.
inline QImage GrabSurface(QWidget* window, int surfaceId) {
    QWidget* surface = Control<QWidget>(window, surfaceId);
    if (!surface)
        return {};
    QWindow* gl = GLSurfaceOf(surface);
    // Without a native GL window the surface is the plain control.
    const QPixmap shot =
        gl && gl->handle()
            ? window->screen()->grabWindow(gl->winId())
            : window->screen()->grabWindow(window->winId(), surface->x(), surface->y(),
                                           surface->width(), surface->height());
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// Checks until the check holds or the time is up: a slow machine draws fewer
// frames in the same time, and the picture must not be judged too early.
// Only the last try of a check that never holds saves its pictures.
template <typename Check>
::testing::AssertionResult Eventually(Check check, int timeoutMs = kWaitBoundMs) {
    QElapsedTimer elapsed;
    elapsed.start();
    SaveMismatches() = false;
    ::testing::AssertionResult result = check();
    while (!result && elapsed.elapsed() < timeoutMs) {
        QTest::qWait(30);
        result = check();
    }
    SaveMismatches() = true;
    return result ? result : check();
}

// Waits a few frames of the 16 ms timer.
inline void WaitFrames(int frames = 6) {
    QTest::qWait(frames * 16 + 20);
}

// A 32-bit property of a window as the X server holds it, as a window manager
// reads it; empty when it is not set.
inline std::vector<std::uint32_t> WindowProperty(QWidget* window, const char* name) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return {};
    xcb_connection_t* c = x11->connection();
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        c, xcb_intern_atom(c, true, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!atom)
        return {};
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c,
        xcb_get_property(c, false, static_cast<xcb_window_t>(window->winId()), atom->atom,
                         XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr);
    std::free(atom);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}
