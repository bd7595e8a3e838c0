// Painting a window from inside its paint handler.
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

    HDC GetSafeHdc() const { return m_dc; }
    bool DrawIcon(int x, int y, HICON icon);

  private:
    HDC m_dc = nullptr;
};
