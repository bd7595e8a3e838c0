#include "support/FirstPresentedFrame.h"

#include "support/qt/QtDialogDriver.h"

#include <EGL/egl.h>
#include <GL/gl.h>
#include <GL/glx.h>

#include <dlfcn.h>

namespace {

struct Capture {
    bool armed = false;
    QImage frame;
};

Capture& State() {
    static Capture capture;
    return capture;
}

template <typename F> F Real(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The back buffer of the current context, which the swap about to happen presents.
void TakeFrame(int width, int height) {
    Capture& c = State();
    if (!c.armed || !c.frame.isNull() || width <= 0 || height <= 0)
        return;
    QImage frame(width, height, QImage::Format_RGBA8888);
    GLint alignment = 4, readBuffer = GL_BACK;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.bits());
    glReadBuffer(static_cast<GLenum>(readBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    c.frame = frame.mirrored().convertToFormat(QImage::Format_RGB32);
}

} // namespace

extern "C" EGLBoolean eglSwapBuffers(EGLDisplay display, EGLSurface surface) {
    static const auto next = Real<EGLBoolean (*)(EGLDisplay, EGLSurface)>("eglSwapBuffers");
    if (State().armed) {
        EGLint width = 0, height = 0;
        eglQuerySurface(display, surface, EGL_WIDTH, &width);
        eglQuerySurface(display, surface, EGL_HEIGHT, &height);
        TakeFrame(width, height);
    }
    return next(display, surface);
}

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static const auto next = Real<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    static const auto query =
        Real<void (*)(Display*, GLXDrawable, int, unsigned*)>("glXQueryDrawable");
    if (State().armed && query) {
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
