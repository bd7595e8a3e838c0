// Loads the GL driver on a thread of its own while the window is being built,
// so that the surface and its context, made later as ever, find it loaded and
// ready: loading it is the largest single wait of start-up, and nothing else
// needs it before then. Each system's start-up says how it asks for the
// driver, in its own DriverWarmUp.cpp.
#pragma once

#include <thread>

class CDriverWarmUp {
  public:
    CDriverWarmUp();
    ~CDriverWarmUp();
    CDriverWarmUp(const CDriverWarmUp&) = delete;
    CDriverWarmUp& operator=(const CDriverWarmUp&) = delete;

  private:
    // What the system's asking leaves open until the warm-up ends, if anything.
    void* m_opened = nullptr;
    std::thread m_thread;
};
