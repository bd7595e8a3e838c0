// Drags a list of URIs onto a window as another program does, through the X
// drag-and-drop protocol (XDND 5): enter and one position at a point of the
// window, then a drop if the window says it would take it, serving the list
// from the X selection as a file manager serves it (in increments when large).
//
//   xdnd_source WINDOW X Y LIST_FILE [SECONDS]
//   prints: taken=0|1 answered_ms=N fetched=B increment=I
//     N: from the position to the answer
//     B: bytes of the list served to the window, over every request for it
//        (an increment counts once it is put where the window reads it)
//     I: the size of the increments that larger lists go in
//   status 1, saying what it waited for, when the window never answered in
//   time (default 20 s)
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr std::uint32_t kXdndVersion = 5;
// Larger lists go in increments of this much, as the toolkits' sources send them.
constexpr std::size_t kIncrement = 256 * 1024;

struct Atoms {
    xcb_atom_t aware, enter, position, status, drop, finished, leave, selection, copy, uriList,
        incr, targets;
};

xcb_atom_t Intern(xcb_connection_t* c, const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(
            c, xcb_intern_atom(c, false, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr),
        &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

void Send(xcb_connection_t* c, xcb_window_t to, xcb_atom_t type, std::uint32_t d0, std::uint32_t d1,
          std::uint32_t d2, std::uint32_t d3, std::uint32_t d4) {
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = to;
    e.type = type;
    e.data.data32[0] = d0;
    e.data.data32[1] = d1;
    e.data.data32[2] = d2;
    e.data.data32[3] = d3;
    e.data.data32[4] = d4;
    xcb_send_event(c, false, to, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(c);
}

// One transfer of the list to a requestor, whole or in increments.
struct Transfer {
    xcb_window_t requestor = XCB_NONE;
    xcb_atom_t property = XCB_ATOM_NONE;
    std::size_t sent = 0;
    bool done = true;
};

class Source {
  public:
    Source(xcb_connection_t* c, const Atoms& atoms, xcb_window_t window, std::string list)
        : m_c(c), m_atoms(atoms), m_window(window), m_list(std::move(list)) {}

    // Answers the event when it belongs to the selection; false otherwise.
    bool Serve(const xcb_generic_event_t* event) {
        const auto type = event->response_type & 0x7F;
        if (type == XCB_SELECTION_REQUEST) {
            Request(*reinterpret_cast<const xcb_selection_request_event_t*>(event));
            return true;
        }
        if (type == XCB_PROPERTY_NOTIFY) {
            const auto& e = *reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (!m_transfer.done && e.window == m_transfer.requestor &&
                e.atom == m_transfer.property && e.state == XCB_PROPERTY_DELETE)
                NextIncrement();
            return true;
        }
        return false;
    }

    // How much of the list the window has been served, in bytes.
    std::size_t Fetched() const { return m_fetched; }

  private:
    void Request(const xcb_selection_request_event_t& r) {
        const xcb_atom_t property = r.property == XCB_ATOM_NONE ? r.target : r.property;
        bool given = true;
        if (r.target == m_atoms.targets) {
            const xcb_atom_t offered[] = {m_atoms.targets, m_atoms.uriList};
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, r.requestor, property, XCB_ATOM_ATOM,
                                32, 2, offered);
        } else if (r.target == m_atoms.uriList && m_list.size() <= kIncrement) {
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, r.requestor, property, m_atoms.uriList,
                                8, static_cast<std::uint32_t>(m_list.size()), m_list.data());
            m_fetched += m_list.size();
        } else if (r.target == m_atoms.uriList) {
            const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
            xcb_change_window_attributes(m_c, r.requestor, XCB_CW_EVENT_MASK, &events);
            const auto size = static_cast<std::uint32_t>(m_list.size());
            xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, r.requestor, property, m_atoms.incr, 32,
                                1, &size);
            m_transfer = {r.requestor, property, 0, false};
        } else {
            given = false;
        }
        xcb_selection_notify_event_t n{};
        n.response_type = XCB_SELECTION_NOTIFY;
        n.time = r.time;
        n.requestor = r.requestor;
        n.selection = r.selection;
        n.target = r.target;
        n.property = given ? property : xcb_atom_t{XCB_ATOM_NONE};
        xcb_send_event(m_c, false, r.requestor, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&n));
        xcb_flush(m_c);
    }

    // Each increment once the requestor has taken the last; an empty one ends it.
    void NextIncrement() {
        const std::size_t length = std::min(kIncrement, m_list.size() - m_transfer.sent);
        xcb_change_property(m_c, XCB_PROP_MODE_REPLACE, m_transfer.requestor, m_transfer.property,
                            m_atoms.uriList, 8, static_cast<std::uint32_t>(length),
                            m_list.data() + m_transfer.sent);
        m_transfer.sent += length;
        m_fetched += length;
        m_transfer.done = length == 0;
        xcb_flush(m_c);
    }

    xcb_connection_t* m_c;
    const Atoms& m_atoms;
    xcb_window_t m_window;
    std::string m_list;
    Transfer m_transfer;
    std::size_t m_fetched = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: xdnd_source WINDOW X Y LIST_FILE [SECONDS]\n");
        return 2;
    }
    const auto target = static_cast<xcb_window_t>(std::strtoul(argv[1], nullptr, 0));
    const auto limit = std::chrono::seconds(argc > 5 ? std::atoi(argv[5]) : 20);
    std::ifstream file(argv[4], std::ios::binary);
    std::string list((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
        xcb_connect(nullptr, nullptr), xcb_disconnect);
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "xdnd_source: no X display\n");
        return 1;
    }
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const Atoms atoms{
        Intern(c, "XdndAware"),     Intern(c, "XdndEnter"),     Intern(c, "XdndPosition"),
        Intern(c, "XdndStatus"),    Intern(c, "XdndDrop"),      Intern(c, "XdndFinished"),
        Intern(c, "XdndLeave"),     Intern(c, "XdndSelection"), Intern(c, "XdndActionCopy"),
        Intern(c, "text/uri-list"), Intern(c, "INCR"),          Intern(c, "TARGETS")};

    // The source's own window, owning the drag's selection from a time of the
    // server's, which the drag's messages carry as a source's do from the
    // pointer's events: a conversion asked for at an earlier time would fail.
    const xcb_window_t own = xcb_generate_id(c);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, own, screen->root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, own, atoms.selection, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(c);
    xcb_timestamp_t now = XCB_CURRENT_TIME;
    while (now == XCB_CURRENT_TIME) {
        std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_wait_for_event(c),
                                                                         &std::free);
        if (!event) {
            std::fprintf(stderr, "xdnd_source: the display went away\n");
            return 1;
        }
        if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY)
            now = reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->time;
    }
    xcb_set_selection_owner(c, own, atoms.selection, now);

    // The point, on the root window.
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> at(
        xcb_translate_coordinates_reply(
            c,
            xcb_translate_coordinates(c, target, screen->root,
                                      static_cast<std::int16_t>(std::atoi(argv[2])),
                                      static_cast<std::int16_t>(std::atoi(argv[3]))),
            nullptr),
        &std::free);
    if (!at) {
        std::fprintf(stderr, "xdnd_source: no window %s\n", argv[1]);
        return 1;
    }
    const std::uint32_t point =
        static_cast<std::uint32_t>(at->dst_x) << 16 | static_cast<std::uint16_t>(at->dst_y);

    Source source(c, atoms, own, std::move(list));
    Send(c, target, atoms.enter, own, kXdndVersion << 24, atoms.uriList, XCB_ATOM_NONE,
         XCB_ATOM_NONE);
    Send(c, target, atoms.position, own, 0, point, now, atoms.copy);
    const auto asked = Clock::now();

    // Serves the selection until the awaited message comes.
    const auto await = [&](xcb_atom_t wanted,
                           const char* what) -> const xcb_client_message_event_t* {
        static xcb_client_message_event_t got;
        while (Clock::now() - asked < limit) {
            std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(xcb_poll_for_event(c),
                                                                             &std::free);
            if (!event) {
                if (xcb_connection_has_error(c))
                    break;
                struct timespec pause {
                    0, 1000000
                };
                nanosleep(&pause, nullptr);
                continue;
            }
            if (source.Serve(event.get()))
                continue;
            if ((event->response_type & 0x7F) == XCB_CLIENT_MESSAGE) {
                const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
                if (m->type == wanted) {
                    got = *m;
                    return &got;
                }
            }
        }
        std::fprintf(stderr, "xdnd_source: no %s from the window within %lld s\n", what,
                     static_cast<long long>(limit.count()));
        return nullptr;
    };

    const xcb_client_message_event_t* status = await(atoms.status, "answer to the position");
    if (!status)
        return 1;
    const auto answered =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - asked).count();
    const bool takes = status->data.data32[1] & 1;
    if (!takes) {
        Send(c, target, atoms.leave, own, 0, 0, 0, 0);
        std::printf("taken=0 answered_ms=%lld fetched=%zu increment=%zu\n",
                    static_cast<long long>(answered), source.Fetched(), kIncrement);
        return 0;
    }
    Send(c, target, atoms.drop, own, 0, now, 0, 0);
    const xcb_client_message_event_t* finished = await(atoms.finished, "end of the drop");
    if (!finished)
        return 1;
    std::printf("taken=%d answered_ms=%lld fetched=%zu increment=%zu\n",
                finished->data.data32[1] & 1 ? 1 : 0, static_cast<long long>(answered),
                source.Fetched(), kIncrement);
    return 0;
}
