// Measures, from outside a program, the time from exec to its picture on
// screen. It starts the command once to learn what its window shows when
// settled (a pixel at the same place in every run), then, run after run, polls
// the X server from exec until a top-level window whose name contains NAME
// shows that.
//
//   startup_poller NAME RUNS command [args...]      prints: best median (ms)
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
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Rgb = std::array<int, 3>;
constexpr int kTolerance = 10;

// Windows come and go while the tree is walked; a vanished one is no error.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

std::optional<Rgb> ProbeWindow(Display* display, Window window) {
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
        attributes.width < 16 || attributes.height < 16)
        return std::nullopt;
    XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height * 2 / 5, 1,
                              1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return Rgb{int(pixel >> 16 & 0xFF), int(pixel >> 8 & 0xFF), int(pixel & 0xFF)};
}

// The probe pixel of the first viewable top-level window with the name.
std::optional<Rgb> Probe(Display* display, const char* name) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return std::nullopt;
    std::optional<Rgb> found;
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

bool Near(const Rgb& a, const Rgb& b) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(a[i] - b[i]) > kTolerance)
            return false;
    return true;
}

pid_t Start(char** command) {
    const pid_t child = fork();
    if (child == 0) {
        execvp(command[0], command);
        _exit(127);
    }
    return child;
}

void Stop(Display* display, pid_t child, const char* name) {
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    // The next run must not see this one's window.
    for (int i = 0; i < 500 && Probe(display, name); ++i)
        usleep(10000);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_poller NAME RUNS command [args...]\n");
        return 2;
    }
    const char* name = argv[1];
    const int runs = std::atoi(argv[2]);
    char** command = argv + 3;
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "no X display\n");
        return 1;
    }
    XSetErrorHandler(IgnoreErrors);
    if (Probe(display, name)) {
        std::fprintf(stderr, "a window named %s is already on the display\n", name);
        return 1;
    }

    pid_t child = Start(command);
    usleep(2000000);
    const std::optional<Rgb> settled = Probe(display, name);
    Stop(display, child, name);
    if (!settled) {
        std::fprintf(stderr, "%s showed no window\n", command[0]);
        return 1;
    }

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        child = Start(command);
        bool shown = false;
        while (!shown && Clock::now() - start < std::chrono::seconds(20)) {
            const std::optional<Rgb> now = Probe(display, name);
            shown = now && Near(*now, *settled);
            if (!shown)
                usleep(500);
        }
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        Stop(display, child, name);
        if (!shown) {
            std::fprintf(stderr, "%s never showed its picture\n", command[0]);
            return 1;
        }
        times.push_back(ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("%.1f %.1f\n", times.front(), times[times.size() / 2]);
    return 0;
}
