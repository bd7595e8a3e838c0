// What the drawing surface presents, and the current context's entry points
// and a witness that shares its objects.
//
// The frame is the one the last swap presented, read in the surface's own
// context as it swapped (PresentedFrames.h): under Wine, reading the front
// buffer back gives black on either kind of surface, and the back buffer
// read later could hold a frame drawn and never presented.
#include "platform/win32/SystemApi.h"

#include "support/win32/Win32DialogDriver.h"

#include "platform/win32/GLSurface.h"
#include "platform/win32/SystemCalls.h"
#include "support/win32/PresentedFrames.h"

#include <GL/gl.h>

#include <cstdint>

namespace {

constexpr wchar_t kWitnessClass[] = L"VelmoraContextWitness";

class Witness : public SharedContextWitness {
  public:
    ~Witness() override {
        if (m_context) {
            if (::wglGetCurrentContext() == m_context)
                ::wglMakeCurrent(nullptr, nullptr);
            ::wglDeleteContext(m_context);
        }
        if (m_window)
            ::DestroyWindow(m_window);
    }

    bool Make() {
        const SysHDC shared = ::wglGetCurrentDC();
        const SysHGLRC sharedContext = ::wglGetCurrentContext();
        const int format = shared ? ::GetPixelFormat(shared) : 0;
        if (!sharedContext || format <= 0)
            return false;
        static const ATOM registered = [] {
            WNDCLASSW window{};
            window.style = CS_OWNDC;
            window.lpfnWndProc = ::DefWindowProcW;
            window.hInstance = ProgramModule();
            window.lpszClassName = kWitnessClass;
            return ::RegisterClassW(&window);
        }();
        if (!registered)
            return false;
        m_window = ::CreateWindowExW(WS_EX_TOOLWINDOW, kWitnessClass, L"", WS_POPUP, 0, 0, 1, 1,
                                     nullptr, nullptr, ProgramModule(), nullptr);
        m_dc = m_window ? ::GetDC(m_window) : nullptr;
        SysPIXELFORMATDESCRIPTOR described{};
        if (!m_dc || !::DescribePixelFormat(shared, format, sizeof described, &described) ||
            !::SetPixelFormat(m_dc, format, &described))
            return false;
        m_context = ::wglCreateContext(m_dc);
        // Shared while this context is new: the system refuses it later.
        return m_context && ::wglShareLists(sharedContext, m_context);
    }

    bool MakeCurrent() override {
        m_previousDC = ::wglGetCurrentDC();
        m_previous = ::wglGetCurrentContext();
        return ::wglMakeCurrent(m_dc, m_context) != FALSE;
    }

    void DoneCurrent() override {
        // Back to the context that was current, as long as its window lives.
        if (m_previous && m_previousDC && ::IsWindow(::WindowFromDC(m_previousDC)))
            ::wglMakeCurrent(m_previousDC, m_previous);
        else
            ::wglMakeCurrent(nullptr, nullptr);
        m_previous = nullptr;
        m_previousDC = nullptr;
    }

  private:
    SysHWND m_window = nullptr;
    SysHDC m_dc = nullptr;
    SysHGLRC m_context = nullptr;
    SysHDC m_previousDC = nullptr;
    SysHGLRC m_previous = nullptr;
};

} // namespace

Shot GrabSurface(HWND window, int surfaceId) {
    const SysHWND control = window ? ::GetDlgItem(NativeWindow(window), surfaceId) : nullptr;
    const SysHWND surface = FindGLSurface(control);
    if (!surface)
        return {};
    if (Shot presented = LastPresentedFrame(surface); !presented.Null())
        return presented;
    // No frame presented yet: a GL window shows black until its first swap.
    SysRECT area{};
    ::GetClientRect(surface, &area);
    return Shot(area.right, area.bottom);
}

GLProc CurrentContextProc(const char* name) {
    if (!::wglGetCurrentContext())
        return nullptr;
    const GLProc proc = win32::GLProcAddress(name);
    // Some drivers answer these for names they do not have.
    const auto value = reinterpret_cast<std::intptr_t>(proc);
    if (proc && value != 1 && value != 2 && value != 3 && value != -1)
        return proc;
    // GL 1.1's own names come from the system's library, not the driver.
    return reinterpret_cast<GLProc>(::GetProcAddress(::GetModuleHandleW(L"opengl32.dll"), name));
}

std::unique_ptr<SharedContextWitness> WitnessCurrentContext() {
    auto witness = std::make_unique<Witness>();
    if (!witness->Make())
        return nullptr;
    return witness;
}

// The program is system-DPI aware: its windows, the surface among them, are
// laid out and drawn in device pixels.
int SurfaceScale(HWND, int) {
    return 1;
}
