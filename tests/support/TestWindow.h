// A real top-level window of the given client size with a child surface that
// fills it, shown on screen, from whichever platform layer the tests are
// built with: the window the GL and image tests draw in.
#pragma once

#include "platform/Handles.h"

#include <memory>

class CTestWindow {
  public:
    CTestWindow(int width, int height);
    ~CTestWindow();
    CTestWindow(const CTestWindow&) = delete;
    CTestWindow& operator=(const CTestWindow&) = delete;

    // Whether the window came on screen (waited for, bounded).
    bool Shown() const { return m_shown; }
    HWND Surface() const;

    struct Impl;

  private:
    std::unique_ptr<Impl> m_impl;
    bool m_shown = false;
};
