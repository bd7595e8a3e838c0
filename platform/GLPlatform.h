// Pixel format, render context, buffer swap and entry-point look-up on a window.
//
// Contract (all on the user-interface thread):
//   GetDC            the drawing device of a window; the window becomes a native
//                    GL-capable child surface filling it. Released by ReleaseDC.
//   ChoosePixelFormat index of the closest format the system offers, 0 if none.
//   SetPixelFormat   fixes that format on the device; false if it cannot.
//   wglCreateContext a compatibility-profile context for the device, or null.
//   wglMakeCurrent   makes it current (null, null: none); the first make-current
//                    leaves the viewport at the surface's full size in device pixels.
//   SwapBuffers      presents the back buffer.
//   wglGetProcAddress the system's address for a name in the current context,
//                    or null; some systems (GLX) answer for any name at all, so
//                    whether the context brings it is the caller's to judge.
//
// Less than the Windows originals, on every implementation (each lists at
// the top of its own files what it does less besides): wglGetProcAddress may
// answer for a name the context lacks (above).
#pragma once

#include "platform/Handles.h"

#include <cstdint>

struct PIXELFORMATDESCRIPTOR {
    std::uint16_t nSize;
    std::uint16_t nVersion;
    std::uint32_t dwFlags;
    std::uint8_t iPixelType;
    std::uint8_t cColorBits;
    std::uint8_t cDepthBits;
};

constexpr std::uint32_t PFD_DOUBLEBUFFER = 0x01;
constexpr std::uint32_t PFD_DRAW_TO_WINDOW = 0x04;
constexpr std::uint32_t PFD_SUPPORT_OPENGL = 0x20;
constexpr std::uint8_t PFD_TYPE_RGBA = 0;

using PROC = void (*)();

HDC GetDC(HWND window);
bool ReleaseDC(HWND window, HDC dc);
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
bool SetPixelFormat(HDC dc, int format, const PIXELFORMATDESCRIPTOR* request);
HGLRC wglCreateContext(HDC dc);
bool wglMakeCurrent(HDC dc, HGLRC context);
bool wglDeleteContext(HGLRC context);
bool SwapBuffers(HDC dc);
PROC wglGetProcAddress(const char* name);
