/*
 * Defines eglSwapBuffers and glXSwapBuffers itself, so that a swap resolved to them has its back
 * buffer read into a QImage before it is handed to the next library's function. The frames land in
 * one process-wide Capture. A FirstPresentedFrame object arms it, and the first frame swapped
 * while it is armed stays there until the object goes. On Wayland the last frame of a window is
 * also kept, armed or not, for LastPresentedFrame.
 */
#include "support/FirstPresentedFrame.h"

#include "support/qt/QtDialogDriver.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glx.h>

#include <QOpenGLContext>
#include <QPointer>
#include <QWindow>

#include <dlfcn.h>

#include <algorithm>
#include <utility>

namespace {

struct Capture {
    bool armed = false;
    QImage frame;
    // On Wayland: the surfaces that have presented a frame, each with the
    // last it presented.
    std::vector<std::pair<QPointer<QWindow>, QImage>> presented;
};

Capture& State() {
    static Capture capture;
    return capture;
}

// RTLD_NEXT searches the libraries loaded after this object. A default lookup could find the
// function defined here, and the swap would then call itself without end.
template <typename F> F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The back buffer of the current context, which the swap about to happen presents.
QImage ReadBack(int width, int height) {
    QImage frame(width, height, QImage::Format_RGBA8888);
    GLint alignment = 4, readBuffer = GL_BACK;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    // With 4 bytes a pixel, rows packed to 4 have no padding and match the image's scan lines. An
    // alignment of 8 left by the program would step rows of width 3 by 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    // GL hands over the bottom row first and QImage starts at the top, hence the flip. RGB32 drops
    // the alpha.
    return frame.mirrored().convertToFormat(QImage::Format_RGB32);
}

void TakeFrame(int width, int height) {
    Capture& c = State();
    if (width <= 0 || height <= 0)
        return;
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (auto* window = dynamic_cast<QWindow*>(current ? current->surface() : nullptr);
        window && OnWayland()) {
        auto& presented = c.presented;
        // Windows deleted since are dropped first, so the list does not grow with them.
        std::erase_if(presented, [](const auto& entry) { return entry.first.isNull(); });
        auto found = std::find_if(presented.begin(), presented.end(),
                                  [&](const auto& entry) { return entry.first == window; });
        if (found == presented.end())
            found = presented.insert(presented.end(), {window, QImage()});
        found->second = ReadBack(width, height);
    }
    if (c.armed && c.frame.isNull())
        c.frame = ReadBack(width, height);
}

} // namespace

extern "C" EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface) {
    static const auto next = Real<EGLBoolean (*)(EGLDisplay, EGLSurface)>("eglSwapBuffers");
    {
        EGLint width = 0, height = 0;
        eglQuerySurface(display, surface, EGL_WIDTH, &width);
        eglQuerySurface(display, surface, EGL_HEIGHT, &height);
        // Read before the swap, since the back buffer's contents may be undefined after it.
        TakeFrame(width, height);
    }
    return next(display, surface);
}

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static const auto next = Real<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    static const auto query =
        Real<void (*)(Display*, GLXDrawable, int, unsigned*)>("glXQueryDrawable");
    if (query) {
        unsigned width = 0, height = 0;
        query(display, drawable, GLX_WIDTH, &width);
        query(display, drawable, GLX_HEIGHT, &height);
        TakeFrame(static_cast<int>(width), static_cast<int>(height));
    }
    next(display, drawable);
}

FirstPresentedFrame::FirstPresentedFrame() {
    State().frame = QImage();
    State().armed = true;
}

FirstPresentedFrame::~FirstPresentedFrame() {
    State().armed = false;
    State().frame = QImage();
}

Shot FirstPresentedFrame::Image() const {
    return ShotOf(State().frame);
}

// A window deleted since reads as null, never as a new window at its address.
Shot LastPresentedFrame(const QWindow* surface) {
    for (const auto& [window, frame] : State().presented)
        if (window && window == surface)
            return ShotOf(frame);
    return {};
}
