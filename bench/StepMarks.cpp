// Preloaded into a starting program, marks when it reaches the steps of start-up
// that pass through the display's and the driver's own entry points, so that
// the step times come from the unchanged program: each call below is passed on
// as it was made, and one line per mark goes to the file STEP_MARKS names, in
// ms since STEP_MARKS_T0 (the launcher's real-time clock in seconds, as bash's
// EPOCHREALTIME gives it).
//
//   egl-init-begin|end main|thread    each eglInitialize
//   context-current                   the first eglMakeCurrent with a context
//   texture-first                     the first glTexImage2D
//   map N                             the first four window maps (xcb or Xlib)
//   clear N                           the first two glClear calls
//   swap-end N                        the end of the first two eglSwapBuffers
#include <EGL/egl.h>
#include <GL/gl.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double MsSinceLaunch() {
    // Read by hand: the toolkit has set the locale by now, and the shell wrote
    // the clock in its own, with a point or a comma.
    static const double t0 = [] {
        const char* text = std::getenv("STEP_MARKS_T0");
        double seconds = 0, scale = 1;
        for (bool fraction = false; text && *text; ++text) {
            if (*text == '.' || *text == ',')
                fraction = true;
            else if (fraction)
                seconds += (*text - '0') * (scale /= 10);
            else
                seconds = seconds * 10 + (*text - '0');
        }
        return seconds * 1e3;
    }();
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6 - t0;
}

void Mark(const char* what, const char* detail = "") {
    static const int out = [] {
        const char* path = std::getenv("STEP_MARKS");
        return path ? open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644) : -1;
    }();
    if (out < 0)
        return;
    char line[96];
    const int length = std::snprintf(line, sizeof line, "%s%s%s %.2f\n", what, *detail ? " " : "",
                                     detail, MsSinceLaunch());
    // A mark that cannot be written is left out; the program goes on as ever.
    if (length > 0 && write(out, line, static_cast<size_t>(length)) < 0)
        return;
}

const char* Thread() {
    return syscall(SYS_gettid) == getpid() ? "main" : "thread";
}

template <typename F> F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The first calls only: a counter that hands out 1, 2, ... up to a limit.
bool Counted(std::atomic<int>& calls, int limit, int* number = nullptr) {
    const int n = ++calls;
    if (number)
        *number = n;
    return n <= limit;
}

std::atomic<int> g_current{0}, g_texture{0}, g_map{0}, g_clear{0}, g_swap{0};

constexpr int kMapsMarked = 4;

void MarkMap() {
    char number[12];
    if (int n = 0; Counted(g_map, kMapsMarked, &n)) {
        std::snprintf(number, sizeof number, "%d", n);
        Mark("map", number);
    }
}

} // namespace

extern "C" {

EGLBoolean eglInitialize(EGLDisplay display, EGLint* major, EGLint* minor) {
    static const auto next = Next<EGLBoolean (*)(EGLDisplay, EGLint*, EGLint*)>("eglInitialize");
    const char* thread = Thread();
    Mark("egl-init-begin", thread);
    const EGLBoolean result = next(display, major, minor);
    Mark("egl-init-end", thread);
    return result;
}

EGLBoolean eglMakeCurrent(EGLDisplay display, EGLSurface draw, EGLSurface read,
                          EGLContext context) {
    static const auto next =
        Next<EGLBoolean (*)(EGLDisplay, EGLSurface, EGLSurface, EGLContext)>("eglMakeCurrent");
    const EGLBoolean result = next(display, draw, read, context);
    if (context != EGL_NO_CONTEXT && Counted(g_current, 1))
        Mark("context-current");
    return result;
}

EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface) {
    static const auto next = Next<EGLBoolean (*)(EGLDisplay, EGLSurface)>("eglSwapBuffers");
    const EGLBoolean result = next(display, surface);
    if (int n = 0; Counted(g_swap, 2, &n))
        Mark("swap-end", n == 1 ? "1" : "2");
    return result;
}

void glTexImage2D(GLenum target, GLint level, GLint internal, GLsizei width, GLsizei height,
                  GLint border, GLenum format, GLenum type, const void* pixels) {
    static const auto next =
        Next<void (*)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*)>(
            "glTexImage2D");
    if (Counted(g_texture, 1))
        Mark("texture-first");
    next(target, level, internal, width, height, border, format, type, pixels);
}

void glClear(GLbitfield mask) {
    static const auto next = Next<void (*)(GLbitfield)>("glClear");
    if (int n = 0; Counted(g_clear, 2, &n))
        Mark("clear", n == 1 ? "1" : "2");
    next(mask);
}

xcb_void_cookie_t xcb_map_window(xcb_connection_t* connection, xcb_window_t window) {
    static const auto next =
        Next<xcb_void_cookie_t (*)(xcb_connection_t*, xcb_window_t)>("xcb_map_window");
    MarkMap();
    return next(connection, window);
}

int XMapWindow(Display* display, Window window) {
    static const auto next = Next<int (*)(Display*, Window)>("XMapWindow");
    MarkMap();
    return next(display, window);
}

} // extern "C"
