// Painting a window from inside its paint handler.
//
// Contract: construct it only in the window's OnPaint, on the user-interface
// thread; it paints the window's own area for as long as it lives. For a
// window that is not built, or outside a paint event, it paints nothing and
// DrawIcon answers false, as it does for a null icon.
//
// Less than the Windows original: DrawIcon is the only drawing it offers, and
// the device handle is for the layer's own calls (SendMessage) alone.
#pragma once

#include "platform/Handles.h"

#include <memory>

class CDialog;

class CPaintDC {
  public:
    explicit CPaintDC(CDialog* window);
    ~CPaintDC();
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

    HDC GetSafeHdc() const { return m_dc.get(); }
    // The icon at its system size, its upper-left corner at (x, y) in pixels.
    bool DrawIcon(int x, int y, HICON icon);

  private:
    std::unique_ptr<PlatformDC> m_dc;
};
