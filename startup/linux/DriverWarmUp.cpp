// The driver is asked through EGL on a display connection of the thread's
// own. Nothing is warmed when GL is turned off (QT_XCB_GL_INTEGRATION=none),
// nor on any platform but X.
#include "startup/common/DriverWarmUp.h"

#include <QGuiApplication>

#include <EGL/egl.h>

#include <cstdlib>
#include <cstring>

CDriverWarmUp::CDriverWarmUp() {
    const char* integration = std::getenv("QT_XCB_GL_INTEGRATION");
    if (integration && std::strcmp(integration, "none") == 0)
        return;
    // EGL's default display is the X one: on Wayland it would connect to
    // XWayland, and start it where the session starts it on demand.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    m_thread = std::thread([this] {
        EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr))
            m_opened = display;
    });
}

CDriverWarmUp::~CDriverWarmUp() {
    if (m_thread.joinable())
        m_thread.join();
    if (m_opened)
        eglTerminate(static_cast<EGLDisplay>(m_opened));
}
