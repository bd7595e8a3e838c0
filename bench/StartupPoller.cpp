// Measures, from outside, the time from exec to a program's settled picture on
// screen. Each program is started once to learn what its window shows when
// settled (a grid of nine pixels, sampled well after start); then the programs
// take turns, run after run, each polled from exec until a top-level window
// whose name contains its NAME (or the TITLE given as NAME=TITLE) shows all
// nine as settled. A window that is up but still empty, or a frame not yet
// the final one, does not count.
//
//   startup_poller RUNS NAME[=TITLE] command [args...] [--- NAME[=TITLE] command [args...]]...
//   prints a line per program: NAME best median worst (ms)
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Rgb = std::array<int, 3>;
using Grid = std::array<Rgb, 9>;
constexpr int kTolerance = 10;
// How long a program has to end once asked, before it is made to.
constexpr auto kEndBound = std::chrono::seconds(2);

struct Program {
    std::string name;           // what the figures call it
    std::string title;          // what its window's name contains
    std::vector<char*> command; // null-terminated
    Grid settled{};
    std::vector<double> times;
};

// Windows come and go while the tree is walked; a vanished one is no error.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

// Read from the screen, not from the window: a window's own contents leave out
// another top-level window kept over it, as Wine keeps a GL surface over its
// dialog, and an X server may answer those parts from the window's own store.
std::optional<Grid> ProbeWindow(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.width < 16 || attributes.height < 16)
        return std::nullopt;
    const Window root = DefaultRootWindow(display);
    int left = 0, top = 0;
    Window child;
    if (!XTranslateCoordinates(display, window, root, 0, 0, &left, &top, &child))
        return std::nullopt;
    Grid grid;
    for (int i = 0; i < 9; ++i) {
        const int x = left + attributes.width * (1 + i % 3) / 4;
        const int y = top + attributes.height * (1 + i / 3) / 4;
        XImage* image = XGetImage(display, root, x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return std::nullopt;
        const unsigned long pixel = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        grid[i] = Rgb{int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
    }
    return grid;
}

// The grid of the first viewable top-level window with the name.
std::optional<Grid> Probe(Display* display, const char* name) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Grid> found;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) && title) {
            if (std::strstr(title, name))
                found = ProbeWindow(display, children[i]);
            XFree(title);
        }
    }
    if (children)
        XFree(children);
    return found;
}

bool Near(const Grid& a, const Grid& b) {
    for (std::size_t p = 0; p < a.size(); ++p)
        for (int i = 0; i < 3; ++i)
            if (std::abs(a[p][i] - b[p][i]) > kTolerance)
                return false;
    return true;
}

pid_t Start(Program& program) {
    const pid_t child = fork();
    if (child == 0) {
        execvp(program.command[0], program.command.data());
        _exit(127);
    }
    return child;
}

void Stop(Display* display, pid_t child, const char* name) {
    // feh only notes SIGTERM for its next event, and one that lands just
    // before it sleeps waits for an event that never comes.
    kill(child, SIGTERM);
    const auto asked = Clock::now();
    while (waitpid(child, nullptr, WNOHANG) == 0) {
        if (Clock::now() - asked > kEndBound) {
            kill(child, SIGKILL);
            waitpid(child, nullptr, 0);
            break;
        }
        usleep(1000);
    }
    // The next run must not see this one's window.
    for (int i = 0; i < 500 && Probe(display, name); ++i)
        usleep(10000);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: startup_poller RUNS NAME[=TITLE] command [args...] [--- NAME[=TITLE] "
                     "command [args...]]...\n");
        return 2;
    }
    const int runs = std::atoi(argv[1]);
    std::vector<Program> programs;
    for (int i = 2; i < argc; ++i) {
        if (programs.empty() || std::strcmp(argv[i], "---") == 0) {
            if (std::strcmp(argv[i], "---") == 0)
                ++i;
            if (i + 1 >= argc)
                return 2;
            const std::string name = argv[i];
            const std::size_t equals = name.find('=');
            programs.push_back({name.substr(0, equals),
                                equals == std::string::npos ? name : name.substr(equals + 1),
                                {},
                                {},
                                {}});
            continue;
        }
        programs.back().command.push_back(argv[i]);
    }
    for (Program& p : programs)
        p.command.push_back(nullptr);

    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    for (Program& p : programs) {
        if (Probe(display, p.title.c_str())) {
            std::fprintf(stderr, "a window named %s is already on the display\n", p.title.c_str());
            return 1;
        }
        const pid_t child = Start(p);
        usleep(3000000);
        const std::optional<Grid> settled = Probe(display, p.title.c_str());
        Stop(display, child, p.title.c_str());
        if (!settled) {
            std::fprintf(stderr, "%s showed no window\n", p.command[0]);
            return 1;
        }
        p.settled = *settled;
    }

    // Interleaved, so that a busy moment of the machine falls on all alike.
    for (int run = 0; run < runs; ++run) {
        for (Program& p : programs) {
            const auto start = Clock::now();
            const pid_t child = Start(p);
            bool shown = false;
            while (!shown && Clock::now() - start < std::chrono::seconds(20)) {
                const std::optional<Grid> now = Probe(display, p.title.c_str());
                shown = now && Near(*now, p.settled);
                if (!shown)
                    usleep(500);
            }
            const auto ms = std::chrono::duration<double, std::milli>(Clock::now() - start);
            Stop(display, child, p.title.c_str());
            if (!shown) {
                std::fprintf(stderr, "%s never showed its settled picture\n", p.command[0]);
                return 1;
            }
            p.times.push_back(ms.count());
        }
    }
    for (Program& p : programs) {
        std::sort(p.times.begin(), p.times.end());
        std::printf("%s %.1f %.1f %.1f\n", p.name.c_str(), p.times.front(),
                    p.times[p.times.size() / 2], p.times.back());
    }
    return 0;
}
