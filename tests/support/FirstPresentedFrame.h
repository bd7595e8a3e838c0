// The first frame presented while one lives, read back from the buffer the
// driver is about to present: what the screen shows first, with no grab of
// the screen that could come a frame late.
//
// The test program exports its own eglSwapBuffers and glXSwapBuffers, so that
// the toolkit's swaps come here first on either GL integration; each reads
// the frame once, when armed, and passes the call on unchanged.
#pragma once

#include "support/Shot.h"

class FirstPresentedFrame {
  public:
    FirstPresentedFrame();
    ~FirstPresentedFrame();
    FirstPresentedFrame(const FirstPresentedFrame&) = delete;
    FirstPresentedFrame& operator=(const FirstPresentedFrame&) = delete;

    // Null until a frame has been presented; top row first.
    Shot Image() const;
};
