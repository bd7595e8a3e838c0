// What the program does when its display has gone (the X server or the
// Wayland compositor died or dropped the connection): nothing drawn or said
// can reach the user there, and the driver's present into a dead connection
// may spin for half a minute on the user-interface thread. The program ends
// at once, with one line and status 1.
#pragma once

#include <thread>

// Watches the toolkit's connection from a thread of its own for as long as it
// lives (on Wayland the toolkit's own reading thread does), so that the end
// comes even while the user-interface thread is inside the driver; a broken
// connection the toolkit comes upon first ends the program the same way.
// Made once the toolkit has connected.
class CDisplayWatch {
  public:
    CDisplayWatch();
    ~CDisplayWatch();
    CDisplayWatch(const CDisplayWatch&) = delete;
    CDisplayWatch& operator=(const CDisplayWatch&) = delete;

  private:
    int m_stop = -1;
    std::thread m_thread;
};
