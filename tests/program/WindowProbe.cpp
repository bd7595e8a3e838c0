// Reads, from outside, what a program's window shows on the X display: waits
// for a viewable top-level window of that class with a drawing surface (its
// deepest child window), lets the picture settle, and prints how many such
// top-level windows show (a message box is one more) and the surface's colour
// at a quarter, half and three quarters of its width, half way down. A surface
// still all black has not drawn its first frame: it is not settled yet. Given
// the answer expected, it waits for that answer instead, so that a slow start
// is never judged by what it showed on the way.
//
//   window_probe CLASS [SECONDS [EXPECTED]]   prints: windows=N R,G,B R,G,B R,G,B
//   status 1, with the last answer seen, when nothing settled in time (default
//   10 s)
#include <xcb/xcb.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kConnectTries = 10;

using Clock = std::chrono::steady_clock;

struct Found {
    int windows = 0;
    xcb_window_t surface = XCB_NONE;
};

template <typename Reply> struct Owned {
    Reply* p;
    ~Owned() { std::free(p); }
};

bool Viewable(xcb_connection_t* c, xcb_window_t w) {
    Owned<xcb_get_window_attributes_reply_t> a{
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, w), nullptr)};
    return a.p && a.p->map_state == XCB_MAP_STATE_VIEWABLE;
}

std::vector<xcb_window_t> Children(xcb_connection_t* c, xcb_window_t w) {
    Owned<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr)};
    if (!tree.p)
        return {};
    const xcb_window_t* kids = xcb_query_tree_children(tree.p);
    return {kids, kids + xcb_query_tree_children_length(tree.p)};
}

// WM_CLASS is "instance\0class\0".
bool HasClass(xcb_connection_t* c, xcb_window_t w, const char* wanted) {
    Owned<xcb_get_property_reply_t> p{xcb_get_property_reply(
        c, xcb_get_property(c, false, w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256), nullptr)};
    if (!p.p)
        return false;
    const auto* text = static_cast<const char*>(xcb_get_property_value(p.p));
    const std::string value(text, static_cast<std::size_t>(xcb_get_property_value_length(p.p)));
    const std::size_t split = value.find('\0');
    return split != std::string::npos &&
           value.compare(split + 1, std::string::npos, std::string(wanted) + '\0') == 0;
}

xcb_window_t Deepest(xcb_connection_t* c, xcb_window_t w) {
    for (;;) {
        xcb_window_t next = XCB_NONE;
        for (xcb_window_t child : Children(c, w))
            if (Viewable(c, child))
                next = child;
        if (next == XCB_NONE)
            return w;
        w = next;
    }
}

// Walks the whole tree: a window manager puts its frames between.
void Search(xcb_connection_t* c, xcb_window_t w, const char* wanted, Found& found) {
    for (xcb_window_t child : Children(c, w)) {
        if (!Viewable(c, child))
            continue;
        if (HasClass(c, child, wanted)) {
            ++found.windows;
            const xcb_window_t deepest = Deepest(c, child);
            if (deepest != child && found.surface == XCB_NONE)
                found.surface = deepest;
        } else {
            Search(c, child, wanted, found);
        }
    }
}

std::optional<std::string> Colours(xcb_connection_t* c, xcb_window_t w) {
    Owned<xcb_get_geometry_reply_t> g{xcb_get_geometry_reply(c, xcb_get_geometry(c, w), nullptr)};
    if (!g.p || g.p->width < 8 || g.p->height < 8)
        return std::nullopt;
    std::string out;
    for (int quarter = 1; quarter <= 3; ++quarter) {
        const auto x = static_cast<std::int16_t>(g.p->width * quarter / 4);
        const auto y = static_cast<std::int16_t>(g.p->height / 2);
        Owned<xcb_get_image_reply_t> image{xcb_get_image_reply(
            c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, w, x, y, 1, 1, ~0u), nullptr)};
        if (!image.p || xcb_get_image_data_length(image.p) < 4)
            return std::nullopt;
        const std::uint8_t* bgrx = xcb_get_image_data(image.p);
        char rgb[32];
        std::snprintf(rgb, sizeof rgb, " %d,%d,%d", bgrx[2], bgrx[1], bgrx[0]);
        out += rgb;
    }
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_probe CLASS [SECONDS]\n");
        return 2;
    }
    const auto limit = std::chrono::seconds(argc > 2 ? std::atoi(argv[2]) : 10);
    // A display busy with the suite's other clients may refuse a connection
    // now and then; a few tries tell that from one that is not there.
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(
        xcb_connect(nullptr, nullptr), xcb_disconnect);
    for (int tries = 1; xcb_connection_has_error(connection.get()) && tries < kConnectTries;
         ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        connection.reset(xcb_connect(nullptr, nullptr));
    }
    xcb_connection_t* c = connection.get();
    if (xcb_connection_has_error(c)) {
        std::fprintf(stderr, "window_probe: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;

    // Settled: the same answer three times running, 100 ms apart, or the
    // expected one twice.
    const char* expected = argc > 3 ? argv[3] : nullptr;
    const std::string black = " 0,0,0 0,0,0 0,0,0";
    const auto start = Clock::now();
    std::string last;
    int same = 0;
    while (Clock::now() - start < limit) {
        Found found;
        Search(c, root, argv[1], found);
        std::optional<std::string> colours;
        if (found.surface != XCB_NONE)
            colours = Colours(c, found.surface);
        if (colours) {
            const std::string now = "windows=" + std::to_string(found.windows) + *colours;
            same = now == last ? same + 1 : 0;
            last = now;
            const bool settled =
                expected ? now == expected && same >= 1 : *colours != black && same >= 2;
            if (settled) {
                std::printf("%s\n", now.c_str());
                return 0;
            }
        }
        usleep(100000);
    }
    std::fprintf(stderr, "window_probe: no settled window of class %s (%s)\n", argv[1],
                 last.c_str());
    std::printf("%s\n", last.empty() ? "nothing" : last.c_str());
    return 1;
}
