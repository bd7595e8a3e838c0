#include "support/CurrentGLContext.h"
#include "support/GLWindow.h"

#include "platform/GLPlatform.h"

#ifndef _WIN32
#include "platform/qt/QtHandles.h"

#include <QWidget>
#endif

namespace {

TEST(GLContext, OpensCurrentDoubleBufferedContextWithFullViewport) {
    GLWindow window(160, 96);
    ASSERT_TRUE(window.Open());
    ASSERT_TRUE(GLContextIsCurrent());
    EXPECT_FALSE(CurrentGLContextIsCoreProfile());
    GLint depthBits = 0, doubleBuffered = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    glGetIntegerv(GL_DOUBLEBUFFER, &doubleBuffered);
    EXPECT_GE(depthBits, 16);
    EXPECT_TRUE(doubleBuffered);

    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], window.Width());
    EXPECT_EQ(viewport[3], window.Height());

    // A quad over clip space must reach every corner of the surface.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(0, 1, 0);
    glRectf(-1, -1, 1, 1);
    const auto pixels = window.ReadBack();
    for (auto [x, y] : {std::pair{0, 0}, {159, 0}, {0, 95}, {159, 95}})
        EXPECT_TRUE(Near(window.At(pixels, x, y), {0, 255, 0})) << x << "," << y;
    window.context.SwapBuffers();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

#ifndef _WIN32
// Not on Windows, where the test window shows as it is made: there the
// program's check reads the mix at points across the surface of a dialog
// that builds its context before it shows.
TEST(GLContext, ViewportCoversSurfaceCreatedBeforeItsWindowShows) {
    // The main window builds its context before it first shows.
    QWidget top;
    top.setFixedSize(300, 200);
    auto* surface = new QWidget(&top);
    surface->setGeometry(10, 10, 280, 150);
    CGLContext context;
    ASSERT_TRUE(context.Create(HandleFromWidget(surface)));
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 280);
    EXPECT_EQ(viewport[3], 150);
}
#endif

// Format numbers start at 1: a request that the system answers with its
// first format (Qt's only one; on Wine's list, and commonly on Windows', the
// single-buffered 32-bit one without depth) gets that format and a context.
TEST(GLContext, PixelFormatOneIsAValidAnswer) {
    CTestWindow window(64, 64);
    ASSERT_TRUE(window.Shown());
    HDC dc = GetDC(window.Surface());
    ASSERT_NE(dc, nullptr);
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof request;
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = 32;
    request.cDepthBits = 0;
    const int format = ChoosePixelFormat(dc, &request);
    EXPECT_EQ(format, 1);
    EXPECT_TRUE(SetPixelFormat(dc, format, &request));
    HGLRC context = wglCreateContext(dc);
    EXPECT_NE(context, nullptr);
    EXPECT_TRUE(wglMakeCurrent(dc, context));
    EXPECT_NE(glGetString(GL_VERSION), nullptr);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(context);
    ReleaseDC(window.Surface(), dc);
}

TEST(GLContext, DestroyIsHarmlessWhenNothingIsHeld) {
    CGLContext never;
    never.Destroy();
    never.Destroy();

    GLWindow window(32, 32);
    ASSERT_TRUE(window.Open());
    window.context.Destroy();
    EXPECT_FALSE(GLContextIsCurrent());
    window.context.Destroy();
}

} // namespace
