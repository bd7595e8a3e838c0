// The floor of start-up on this display and driver: a bare Xlib window that
// makes an EGL context, clears once to a solid colour and presents it, then
// waits to be ended. Nothing a real program needs (a toolkit, fonts, a
// shader, pictures) is loaded, so what it takes is what any GL window takes.
//
//   egl_floor            a 480 x 316 window named "egl-floor"
#include <EGL/egl.h>
#include <GL/gl.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <cstdio>

namespace {
constexpr int kWidth = 480, kHeight = 316;
} // namespace

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "egl_floor: no display\n");
        return 1;
    }
    EGLDisplay egl = eglGetDisplay(reinterpret_cast<EGLNativeDisplayType>(display));
    if (egl == EGL_NO_DISPLAY || !eglInitialize(egl, nullptr, nullptr) ||
        !eglBindAPI(EGL_OPENGL_API)) {
        std::fprintf(stderr, "egl_floor: no EGL\n");
        return 1;
    }
    const EGLint attributes[] = {
        EGL_SURFACE_TYPE,    EGL_WINDOW_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
        EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    if (!eglChooseConfig(egl, attributes, &config, 1, &configs) || configs == 0) {
        std::fprintf(stderr, "egl_floor: no config\n");
        return 1;
    }
    EGLint visualId = 0;
    eglGetConfigAttrib(egl, config, EGL_NATIVE_VISUAL_ID, &visualId);
    XVisualInfo wanted{};
    wanted.visualid = static_cast<VisualID>(visualId);
    int visuals = 0;
    XVisualInfo* visual = XGetVisualInfo(display, VisualIDMask, &wanted, &visuals);
    if (!visual) {
        std::fprintf(stderr, "egl_floor: no visual\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    XSetWindowAttributes set{};
    set.colormap = XCreateColormap(display, root, visual->visual, AllocNone);
    set.event_mask = ExposureMask;
    const Window window =
        XCreateWindow(display, root, 0, 0, kWidth, kHeight, 0, visual->depth, InputOutput,
                      visual->visual, CWColormap | CWEventMask, &set);
    XFree(visual);
    XStoreName(display, window, "egl-floor");
    EGLSurface surface =
        eglCreateWindowSurface(egl, config, static_cast<EGLNativeWindowType>(window), nullptr);
    EGLContext context = eglCreateContext(egl, config, EGL_NO_CONTEXT, nullptr);
    if (surface == EGL_NO_SURFACE || context == EGL_NO_CONTEXT ||
        !eglMakeCurrent(egl, surface, surface, context)) {
        std::fprintf(stderr, "egl_floor: no context\n");
        return 1;
    }
    XMapWindow(display, window);
    // One clear and one present, once the window can show them.
    for (XEvent event; XNextEvent(display, &event) == 0;) {
        if (event.type != Expose)
            continue;
        glClearColor(0.2f, 0.6f, 0.4f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        eglSwapBuffers(egl, surface);
        break;
    }
    pause();
    return 0;
}
