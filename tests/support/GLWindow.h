// A real top-level window with a child surface and a current GL context on it.
// A test that cannot get a context fails; it never skips.
#pragma once

#include "support/TestWindow.h"

#include "gl/GLContext.h"
#include "gl/GLProcTable.h"

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Shows a fixed-size Qt window whose child widget carries the GL context, and lets tests check the
// colours drawn there. The constructor only shows the window and waits for it to be exposed; Open
// then has to succeed before ReadBack, which needs the context current. The bytes from ReadBack go
// to At, and the colour At picks out goes to Near.
struct Rgb {
    int r, g, b;
};

class GLWindow {
  public:
    GLWindow(int width, int height) : m_width(width), m_height(height), m_window(width, height) {}

    // Creates the context and, unless told not to, the entry points; assert on
    // the result.
    ::testing::AssertionResult Open(bool loadEntryPoints = true) {
        if (!m_window.Shown())
            return ::testing::AssertionFailure() << "window never exposed";
        if (!context.Create(m_window.Surface()))
            return ::testing::AssertionFailure() << "no GL context on the surface";
        std::u16string missing;
        if (loadEntryPoints && !GetProcTable().Load(missing))
            return ::testing::AssertionFailure() << "entry point missing";
        return ::testing::AssertionSuccess();
    }

    HWND Surface() const { return m_window.Surface(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Pixels of the back buffer, bottom row first.
    std::vector<unsigned char> ReadBack() const {
        std::vector<unsigned char> pixels(static_cast<size_t>(m_width) * m_height * 4);
        glReadBuffer(GL_BACK);
        // Rows must be tight, as At assumes: three RGBA pixels take 12 bytes, and an alignment of
        // 8 would stretch that to 16, past the buffer's end.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    Rgb At(const std::vector<unsigned char>& pixels, int x, int yFromBottom) const {
        // The caller keeps x and y inside the window. At width 100, (2, 1) starts at byte (100 +
        // 2) * 4 = 408.
        const unsigned char* p = &pixels[(static_cast<size_t>(yFromBottom) * m_width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    CGLContext context;

  private:
    int m_width, m_height;
    CTestWindow m_window;
};

// The tolerance holds for each channel separately and is inclusive: by default a difference of 3
// passes and 4 fails.
inline ::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 3) {
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << "," << actual.g << "," << actual.b << ") expected ("
           << expected.r << "," << expected.g << "," << expected.b << ")";
}
