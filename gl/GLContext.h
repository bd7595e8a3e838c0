// The one GL rendering context of the program, on the drawing surface's window.
#pragma once

#include "platform/Handles.h"

class CGLContext {
  public:
    CGLContext() = default;
    ~CGLContext();
    CGLContext(const CGLContext&) = delete;
    CGLContext& operator=(const CGLContext&) = delete;

    bool Create(HWND window);
    bool HasExtension(const char* name) const;
    void SwapBuffers();
    void Destroy();

  private:
    HGLRC m_renderContext = nullptr;
    HDC m_deviceContext = nullptr;
    HWND m_window = nullptr;
};
