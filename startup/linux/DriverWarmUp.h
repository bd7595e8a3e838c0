// Loads the GL driver on a thread of its own while the window is being built,
// so that creating the context later finds it loaded and ready: loading it is
// the largest single wait of start-up, and nothing else needs it before then.
// The driver is asked through EGL on a display connection of the thread's
// own; the context itself is made later as ever. Nothing is warmed when GL is
// turned off (QT_XCB_GL_INTEGRATION=none), nor on any platform but X.
#pragma once

#include <thread>

class CDriverWarmUp {
  public:
    CDriverWarmUp();
    ~CDriverWarmUp();
    CDriverWarmUp(const CDriverWarmUp&) = delete;
    CDriverWarmUp& operator=(const CDriverWarmUp&) = delete;

  private:
    void* m_display = nullptr;
    std::thread m_thread;
};
