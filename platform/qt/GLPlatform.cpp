// The GL calls of the seam on Qt: a native child window of the drawing
// surface with a context of its own, made current, swapped and destroyed.
//
// Less than the Windows originals, on Qt: ChoosePixelFormat answers format 1
// for any request that asks for OpenGL, without asking the system (one that
// has no GL shows when wglCreateContext answers null), and SetPixelFormat
// takes that format alone.
#include "platform/GLPlatform.h"
#include "platform/common/TestHooks.h"
#include "platform/qt/QtHandles.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdint>
#include <memory>

namespace {

const char* const kSurfaceName = "GLSurface";

// Tells its top-level window whenever it comes on screen, so that a frame can
// be presented at once instead of at the next tick.
class SurfaceWindow : public QWindow {
  public:
    QPointer<QWidget> container;

    // A window manager minimizes the top-level window alone; the surface
    // inside it hears nothing of it.
    void WatchTopLevel() {
        if (QWindow* top = TopLevel(); top && !m_watchingTop) {
            top->installEventFilter(this);
            m_watchingTop = true;
        }
    }

    // Until a frame is presented the window system erases the surface to black
    // whenever it is exposed, as it does any child window's background, so that
    // boxes moved over a surface that is never drawn leave no trails; after
    // that, no background, so that an expose never flashes black over a frame.
    void EraseToBlackUntilPresented() { SetBackground(true); }
    void Presented() {
        if (!m_presented) {
            m_presented = true;
            SetBackground(false);
        }
        // The toolkit delivers the update once the compositor has shown it.
        if (QGuiApplication::platformName() == QLatin1String("wayland")) {
            m_framePending = true;
            requestUpdate();
        }
    }
    // On Wayland, a frame presented that the compositor has not shown yet: a
    // client that presents faster than its compositor shows fills its
    // connection, and the toolkit ends the program when it is full.
    bool FramePending() const { return m_framePending; }

  protected:
    void exposeEvent(QExposeEvent* event) override {
        QWindow::exposeEvent(event);
        WatchTopLevel();
        Recheck();
    }

    bool event(QEvent* event) override {
        // The top-level window may only be there once this one is shown in it.
        if (event->type() == QEvent::Show)
            WatchTopLevel();
        if (event->type() == QEvent::UpdateRequest)
            m_framePending = false;
        return QWindow::event(event);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose)
            Recheck();
        return QWindow::eventFilter(watched, event);
    }

  private:
    QWindow* TopLevel() const {
        return container && container->window() ? container->window()->windowHandle() : nullptr;
    }

    void Recheck() {
        QWindow* top = TopLevel();
        if (top && top->isExposed() && isVisible() && !isExposed() && !m_everExposed)
            ExposeSubsurface();
        m_everExposed = m_everExposed || isExposed();
        const bool onScreen = isExposed() && top && top->isExposed();
        const bool cameOn = onScreen && !m_onScreen;
        m_onScreen = onScreen;
        if (!cameOn)
            return;
        // A frame presented before it went off screen is never shown now.
        m_framePending = false;
        QEvent shown(kSurfaceExposed);
        QCoreApplication::sendEvent(container->window(), &shown);
    }

    // The toolkit's Wayland platform exposes a subsurface only along with its
    // top-level window's configuring, which comes before the native child is
    // shown inside it; a change of its geometry while the top-level is on
    // screen is the one other way it sends it. Once only: later the surface
    // goes off screen when its compositor stops answering its frames, and a
    // change of geometry then would only send more to a compositor that does
    // not read.
    void ExposeSubsurface() {
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            return;
        const QRect at = geometry();
        setGeometry(at.adjusted(0, 0, 1, 0));
        setGeometry(at);
    }

    void SetBackground(bool black) {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !handle())
            return;
        xcb_connection_t* connection = x11->connection();
        const auto window = static_cast<xcb_window_t>(winId());
        // Pixel 0 is black in every true-colour visual a GL surface gets.
        const std::uint32_t value = black ? 0 : std::uint32_t{XCB_BACK_PIXMAP_NONE};
        xcb_change_window_attributes(connection, window,
                                     black ? XCB_CW_BACK_PIXEL : XCB_CW_BACK_PIXMAP, &value);
        if (black)
            xcb_clear_area(connection, false, window, 0, 0, 0, 0);
        xcb_flush(connection);
    }

    bool m_onScreen = false;
    bool m_watchingTop = false;
    bool m_presented = false;
    bool m_framePending = false;
    bool m_everExposed = false;
};

// The native child window that carries a context. It is transparent for input,
// as a drawing-surface control is: clicks and the context menu reach the dialog.
QWindow* SurfaceOf(QWidget* widget, bool create) {
    if (auto* existing = widget->findChild<QWidget*>(kSurfaceName, Qt::FindDirectChildrenOnly))
        return existing->property("surfaceWindow").value<QWindow*>();
    if (!create)
        return nullptr;
    auto* window = new SurfaceWindow;
    window->setSurfaceType(QSurface::OpenGLSurface);
    window->setFlags(Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    QWidget* container = QWidget::createWindowContainer(window, widget);
    window->container = container;
    container->setObjectName(kSurfaceName);
    container->setProperty("surfaceWindow", QVariant::fromValue(window));
    container->setFocusPolicy(Qt::NoFocus);
    container->setAttribute(Qt::WA_TransparentForMouseEvents);
    container->setGeometry(widget->rect());
    window->resize(widget->size());
    // Shown once its pixel format is set: the native window's visual is fixed
    // when it is created.
    container->hide();
    return window;
}

QSurfaceFormat FormatFor(const PIXELFORMATDESCRIPTOR& request) {
    QSurfaceFormat format;
    format.setRenderableType(QSurfaceFormat::OpenGL);
    format.setProfile(QSurfaceFormat::CompatibilityProfile);
    format.setSwapBehavior((request.dwFlags & PFD_DOUBLEBUFFER) ? QSurfaceFormat::DoubleBuffer
                                                                : QSurfaceFormat::SingleBuffer);
    // Colour bits are a minimum: the X visual decides, and it is never below 16.
    format.setDepthBufferSize(request.cDepthBits);
    format.setSwapInterval(0);
    // The lowest version: every driver then answers with its highest
    // compatibility context, also one that lacks an extension version 2.0
    // needs, so that the program's own checks report what is missing.
    format.setVersion(1, 0);
    return format;
}

} // namespace

QWindow* GLSurfaceOf(QWidget* widget) {
    return widget ? SurfaceOf(widget, false) : nullptr;
}

struct PlatformGLRC {
    std::unique_ptr<QOpenGLContext> context;
    bool madeCurrent = false;
};

HDC GetDC(HWND window) {
    QWidget* widget = WidgetFromHandle(window);
    if (!widget)
        return nullptr;
    return new PlatformDC{widget, SurfaceOf(widget, true), {}, nullptr};
}

bool ReleaseDC(HWND, HDC dc) {
    delete dc;
    return true;
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    if (!dc || !request || !(request->dwFlags & PFD_SUPPORT_OPENGL))
        return 0;
    // The visual is chosen when the native window is created; a system without
    // GL shows up when the context cannot be created.
    dc->format = FormatFor(*request);
    return 1;
}

bool SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    if (!dc || format != 1 || !dc->surface)
        return false;
    if (dc->surface->handle())
        return dc->surface->format() == dc->format;
    dc->surface->setFormat(dc->format);
    dc->surface->create();
    static_cast<SurfaceWindow*>(dc->surface.data())->EraseToBlackUntilPresented();
    if (auto* container = dc->widget->findChild<QWidget*>(kSurfaceName, Qt::FindDirectChildrenOnly))
        container->show();
    return dc->surface->handle() != nullptr;
}

HGLRC wglCreateContext(HDC dc) {
    if (!dc || !dc->surface || !dc->surface->handle())
        return nullptr;
    auto rc = std::make_unique<PlatformGLRC>();
    rc->context = std::make_unique<QOpenGLContext>();
    // The surface's own format, with the version asked for: EGL's answer for
    // the window leaves the version at the toolkit's default.
    QSurfaceFormat format = dc->surface->format();
    format.setVersion(dc->format.majorVersion(), dc->format.minorVersion());
    rc->context->setFormat(format);
    if (!rc->context->create())
        return nullptr;
    return rc.release();
}

bool wglMakeCurrent(HDC dc, HGLRC rc) {
    if (!rc) {
        if (QOpenGLContext* current = QOpenGLContext::currentContext())
            current->doneCurrent();
        return true;
    }
    if (!dc || !dc->surface || !rc->context->makeCurrent(dc->surface))
        return false;
    if (!rc->madeCurrent) {
        // The native window may still have its creation size in the server; the
        // viewport the rest of the program relies on is the surface's full size.
        rc->madeCurrent = true;
        const QSize size = dc->surface->size() * dc->surface->devicePixelRatio();
        rc->context->functions()->glViewport(0, 0, size.width(), size.height());
    }
    return true;
}

bool wglDeleteContext(HGLRC rc) {
    delete rc;
    return true;
}

bool SwapBuffers(HDC dc) {
    QOpenGLContext* current = QOpenGLContext::currentContext();
    if (!dc || !dc->surface || !current)
        return false;
    // Presenting to a window that is not on screen is undefined in Qt; the frame
    // is simply not shown, as on a hidden window elsewhere.
    if (!dc->surface->isExposed())
        return false;
    auto* surface = static_cast<SurfaceWindow*>(dc->surface.data());
    // The frame is dropped, as one is when the window is off screen: the next
    // tick's comes once the compositor has shown the last.
    if (surface->FramePending())
        return true;
    current->swapBuffers(dc->surface);
    surface->Presented();
    return true;
}

PROC wglGetProcAddress(const char* name) {
    QOpenGLContext* current = QOpenGLContext::currentContext();
    const PROC found = current ? reinterpret_cast<PROC>(current->getProcAddress(name)) : nullptr;
    return ProcAddressSeen(name, found);
}
