// The GL calls of the seam on WGL: the system's pixel formats and contexts,
// on the drawing surface's own window.
//
// Less than the Windows originals, on Win32: nothing besides the seam's own
// list (platform/GLPlatform.h); pixel formats are the system's choice.
#include "platform/common/TestHooks.h"
#include "platform/win32/GLSurface.h"
#include "platform/win32/SystemCalls.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32State.h"

#include "platform/GLPlatform.h"

#include <memory>
#include <utility>

namespace {

SysHGLRC NativeContext(HGLRC context) {
    return reinterpret_cast<SysHGLRC>(context);
}

SysHDC NativeDevice(HDC dc) {
    return dc ? dc->dc : nullptr;
}

} // namespace

HDC GetDC(HWND window) {
    Win32State* state = Win32State::Current();
    const SysHWND hwnd = NativeWindow(window);
    if (!state || !hwnd)
        return nullptr;
    const SysHWND surface = CreateGLSurface(hwnd);
    const SysHDC dc = surface ? ::GetDC(surface) : nullptr;
    if (!dc) {
        if (surface)
            DestroyGLSurface(surface);
        return nullptr;
    }
    auto device = std::make_unique<PlatformDC>();
    device->window = surface;
    device->dc = dc;
    PlatformDC* handle = device.get();
    state->devices.emplace(handle, std::move(device));
    return handle;
}

bool ReleaseDC(HWND, HDC dc) {
    Win32State* state = Win32State::Current();
    if (!state)
        return false;
    const auto found = state->devices.find(dc);
    if (found == state->devices.end())
        return false;
    // The surface goes with its device.
    const bool released = ::ReleaseDC(found->second->window, found->second->dc) != 0;
    DestroyGLSurface(found->second->window);
    state->devices.erase(found);
    return released;
}

int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request) {
    if (!NativeDevice(dc) || !request)
        return 0;
    SysPIXELFORMATDESCRIPTOR wanted{};
    wanted.nSize = sizeof wanted;
    wanted.nVersion = request->nVersion;
    wanted.dwFlags = request->dwFlags;
    wanted.iPixelType = request->iPixelType;
    wanted.cColorBits = request->cColorBits;
    wanted.cDepthBits = request->cDepthBits;
    wanted.iLayerType = PFD_MAIN_PLANE;
    return ::ChoosePixelFormat(NativeDevice(dc), &wanted);
}

bool SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR*) {
    if (!NativeDevice(dc) || format <= 0)
        return false;
    // The format as the system describes it, not as it was asked for.
    SysPIXELFORMATDESCRIPTOR described{};
    if (!::DescribePixelFormat(NativeDevice(dc), format, sizeof described, &described))
        return false;
    return ::SetPixelFormat(NativeDevice(dc), format, &described) != FALSE;
}

HGLRC wglCreateContext(HDC dc) {
    if (!NativeDevice(dc))
        return nullptr;
    return reinterpret_cast<HGLRC>(::wglCreateContext(NativeDevice(dc)));
}

bool wglMakeCurrent(HDC dc, HGLRC context) {
    return ::wglMakeCurrent(NativeDevice(dc), NativeContext(context)) != FALSE;
}

bool wglDeleteContext(HGLRC context) {
    return context && ::wglDeleteContext(NativeContext(context)) != FALSE;
}

bool SwapBuffers(HDC dc) {
    return NativeDevice(dc) && ::SwapBuffers(NativeDevice(dc)) != FALSE;
}

PROC wglGetProcAddress(const char* name) {
    PROC found = name ? win32::GLProcAddress(name) : nullptr;
    // Some drivers answer small numbers for names they do not know, not null.
    const auto address = reinterpret_cast<std::intptr_t>(found);
    if (address >= -1 && address <= 3)
        found = nullptr;
    return ProcAddressSeen(name, found);
}
