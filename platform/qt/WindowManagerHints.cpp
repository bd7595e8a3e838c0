/*
 * Writes the _MOTIF_WM_HINTS property onto a window's native X11 window. The atom it needs is kept
 * in QtState beside the connection it came from, so later windows on that connection skip the
 * round trip. Without X11, a native window or an atom, the window is left as it is.
 */
#include "platform/qt/WindowManagerHints.h"
#include "platform/qt/QtState.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>

namespace {

xcb_atom_t InternMotifHints(xcb_connection_t* connection) {
    constexpr char kName[] = "_MOTIF_WM_HINTS";
    // The length leaves out the terminating null that sizeof counts. A failed request yields a
    // null reply, reported as XCB_ATOM_NONE.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, false, sizeof kName - 1, kName), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    // xcb hands the reply over to the caller, to be released with free, which accepts null.
    std::free(reply);
    return found;
}

// One round trip for the connection: an atom never changes on it.
xcb_atom_t MotifHints(xcb_connection_t* connection) {
    QtState* state = QtState::Current();
    if (state && state->hintsConnection == connection)
        return state->hintsAtom;
    const xcb_atom_t atom = InternMotifHints(connection);
    // With no application state there is nowhere to keep the atom, so each call asks the server.
    if (state) {
        state->hintsConnection = connection;
        state->hintsAtom = atom;
    }
    return atom;
}

} // namespace

void OfferNoResizeOrMinimize(QWidget* window) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !window->internalWinId())
        return;
    constexpr std::uint32_t kFunctionsAndDecorations = 0x1 | 0x2;
    constexpr std::uint32_t kMove = 0x4, kClose = 0x20;
    constexpr std::uint32_t kBorder = 0x2, kTitle = 0x8, kMenu = 0x10;
    // The first word says which of the next two count: functions 0x4 | 0x20 = 0x24, decorations
    // 0x2 | 0x8 | 0x10 = 0x1A.
    const std::uint32_t hints[5] = {kFunctionsAndDecorations, kMove | kClose,
                                    kBorder | kTitle | kMenu, 0, 0};
    xcb_connection_t* connection = x11->connection();
    const xcb_atom_t atom = MotifHints(connection);
    if (atom == XCB_ATOM_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->internalWinId()), atom, atom, 32, 5,
                        hints);
    // xcb only queues the request; the flush sends it now.
    xcb_flush(connection);
}
