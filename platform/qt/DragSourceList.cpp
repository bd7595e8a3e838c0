#include "platform/qt/DragSourceList.h"

#include <QGuiApplication>

#include <poll.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

// Last: its macros (None, Bool, Status) would clash with the toolkit's names.
#include <X11/Xlib.h>

namespace {

using Clock = std::chrono::steady_clock;
// How long the source may take over each step, as the toolkit allows it.
constexpr auto kStepBound = std::chrono::seconds(5);
// Each request takes this many 32-bit units of the property's value.
constexpr std::uint32_t kPieceUnits = 16 * 1024;

template <typename T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T> Reply<T> Owned(T* reply) {
    return Reply<T>(reply, &std::free);
}

// The next event the test takes, within the step's bound; null when none
// comes in time or the connection fails.
template <typename Test> Reply<xcb_generic_event_t> Await(xcb_connection_t* c, Test test) {
    const auto deadline = Clock::now() + kStepBound;
    for (;;) {
        while (Reply<xcb_generic_event_t> event = Owned(xcb_poll_for_event(c)))
            if (test(*event))
                return event;
        if (xcb_connection_has_error(c))
            return Owned<xcb_generic_event_t>(nullptr);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return Owned<xcb_generic_event_t>(nullptr);
        pollfd readable{xcb_get_file_descriptor(c), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(left));
    }
}

class Reader {
  public:
    Reader(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
           const std::function<bool(std::string_view, bool)>& want)
        : m_c(c), m_window(window), m_property(property), m_want(want) {}

    // The property's value appended to the list a piece at a time, each piece
    // offered to want(); false when the property is no list of bytes.
    bool ReadProperty(bool& wanted, std::size_t& length) {
        length = 0;
        for (std::uint32_t offset = 0;;) {
            const Reply<xcb_get_property_reply_t> reply = Owned(xcb_get_property_reply(
                m_c,
                xcb_get_property(m_c, false, m_window, m_property, XCB_GET_PROPERTY_TYPE_ANY,
                                 offset, kPieceUnits),
                nullptr));
            if (!reply || (reply->format != 8 && reply->value_len != 0))
                return false;
            const auto got = static_cast<std::size_t>(xcb_get_property_value_length(reply.get()));
            m_list.append(static_cast<const char*>(xcb_get_property_value(reply.get())), got);
            length += got;
            if (got == 0 && reply->bytes_after == 0)
                return true;
            wanted = m_want(m_list, false);
            if (!wanted || reply->bytes_after == 0)
                return true;
            offset += static_cast<std::uint32_t>(got / 4);
        }
    }

    void End() { m_want(m_list, true); }

  private:
    xcb_connection_t* m_c;
    xcb_window_t m_window;
    xcb_atom_t m_property;
    const std::function<bool(std::string_view, bool)>& m_want;
    std::string m_list;
};

} // namespace

DragList ReadDragList(const std::function<bool(std::string_view list, bool end)>& want) {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->display())
        return DragList::kNone;
    // A connection of its own: the toolkit's takes every event of its own.
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(DisplayString(x11->display()), nullptr), &xcb_disconnect);
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c))
        return DragList::kNone;

    static const char* const kNames[] = {"XdndSelection", "text/uri-list", "INCR",
                                         "_VELMORA_DRAG_LIST"};
    xcb_intern_atom_cookie_t cookies[std::size(kNames)];
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        cookies[i] = xcb_intern_atom(c, false, static_cast<std::uint16_t>(std::strlen(kNames[i])),
                                     kNames[i]);
    xcb_atom_t atoms[std::size(kNames)];
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        const Reply<xcb_intern_atom_reply_t> reply =
            Owned(xcb_intern_atom_reply(c, cookies[i], nullptr));
        if (!reply)
            return DragList::kNone;
        atoms[i] = reply->atom;
    }
    const xcb_atom_t selection = atoms[0], uriList = atoms[1], incr = atoms[2], property = atoms[3];

    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t window = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_convert_selection(c, window, selection, uriList, property, XCB_CURRENT_TIME);
    xcb_flush(c);
    const Reply<xcb_generic_event_t> notified = Await(c, [&](const xcb_generic_event_t& e) {
        return (e.response_type & 0x7F) == XCB_SELECTION_NOTIFY &&
               reinterpret_cast<const xcb_selection_notify_event_t&>(e).requestor == window;
    });
    if (!notified)
        return DragList::kBroken;
    if (reinterpret_cast<const xcb_selection_notify_event_t&>(*notified).property == XCB_ATOM_NONE)
        return DragList::kNone;

    const Reply<xcb_get_property_reply_t> kind = Owned(xcb_get_property_reply(
        c, xcb_get_property(c, false, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    if (!kind)
        return DragList::kBroken;
    Reader reader(c, window, property, want);
    bool wanted = true;
    std::size_t length = 0;
    if (kind->type != incr) {
        if (!reader.ReadProperty(wanted, length))
            return DragList::kBroken;
        if (wanted)
            reader.End();
        return DragList::kRead;
    }
    // In increments: each is asked for by deleting the last, and an empty one
    // ends the list. Once the list has what is wanted, no more is asked for.
    for (;;) {
        xcb_delete_property(c, window, property);
        xcb_flush(c);
        const Reply<xcb_generic_event_t> next = Await(c, [&](const xcb_generic_event_t& e) {
            if ((e.response_type & 0x7F) != XCB_PROPERTY_NOTIFY)
                return false;
            const auto& p = reinterpret_cast<const xcb_property_notify_event_t&>(e);
            return p.window == window && p.atom == property && p.state == XCB_PROPERTY_NEW_VALUE;
        });
        if (!next || !reader.ReadProperty(wanted, length))
            return DragList::kBroken;
        if (!wanted)
            return DragList::kRead;
        if (length == 0) {
            reader.End();
            return DragList::kRead;
        }
    }
}
