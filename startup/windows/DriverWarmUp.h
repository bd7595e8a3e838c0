// Loads the GL driver on a thread of its own while the window is being built,
// so that choosing the surface's pixel format later finds it loaded and ready:
// loading it is the largest single wait of start-up, and nothing else needs it
// before then. The system loads the driver to describe the screen's first
// pixel format; the surface and its context are made later as ever.
#pragma once

#include <thread>

class CDriverWarmUp {
  public:
    CDriverWarmUp();
    ~CDriverWarmUp();
    CDriverWarmUp(const CDriverWarmUp&) = delete;
    CDriverWarmUp& operator=(const CDriverWarmUp&) = delete;

  private:
    std::thread m_thread;
};
