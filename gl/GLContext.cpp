/*
 * Ties a window to a WGL render context: Create takes the window's device context, gives it a
 * pixel format and leaves the new context current on the calling thread, where HasExtension needs
 * it. Destroy undoes this in reverse and clears each handle, so calling it again, or before
 * Create, does nothing.
 */
#include "gl/GLContext.h"

#include "platform/GLPlatform.h"

#include <GL/gl.h>

#include <cstring>

namespace {
constexpr std::uint8_t kColourBits = 16;
constexpr std::uint8_t kDepthBits = 16;
} // namespace

CGLContext::~CGLContext() {
    Destroy();
}

bool CGLContext::Create(HWND window) {
    m_window = window;

    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof(PIXELFORMATDESCRIPTOR);
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = kColourBits;
    request.cDepthBits = kDepthBits;

    m_deviceContext = GetDC(m_window);

    const int format = ChoosePixelFormat(m_deviceContext, &request);
    // The format must be set on the device context first, since wglCreateContext builds the render
    // context to match it.
    SetPixelFormat(m_deviceContext, format, &request);

    m_renderContext = wglCreateContext(m_deviceContext);
    wglMakeCurrent(m_deviceContext, m_renderContext);

    // Without a context there is no GL state to ask, which is a failure too.
    return m_renderContext != nullptr && glGetError() == GL_NO_ERROR;
}

bool CGLContext::HasExtension(const char* name) const {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // A null list, as when no context is current, counts as not having the extension.
    if (!extensions)
        return false;
    return std::strstr(extensions, name) != nullptr;
}

void CGLContext::SwapBuffers() {
    ::SwapBuffers(m_deviceContext);
}

void CGLContext::Destroy() {
    if (m_renderContext) {
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(m_renderContext);
        m_renderContext = nullptr;
    }
    if (m_deviceContext) {
        ReleaseDC(m_window, m_deviceContext);
        m_deviceContext = nullptr;
    }
}
