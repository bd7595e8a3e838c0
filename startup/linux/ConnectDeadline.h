// Bounds the toolkit's connecting to the display: an X server or a Wayland
// compositor that accepts the connection and then never answers, or answers
// with a setup the connection waits on the rest of, would leave the program
// hanging before any window.
// Past the bound the program ends as for a display it cannot reach.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// The one line for a display that cannot be reached: an X display's, or a
// Wayland compositor's socket.
std::string UnreachableDisplayLine(const std::string& displayName, bool wayland = false);

class CConnectDeadline {
  public:
    // Past the bound, the line is said and the program ends.
    explicit CConnectDeadline(std::string line);
    ~CConnectDeadline() { Met(); }
    CConnectDeadline(const CConnectDeadline&) = delete;
    CConnectDeadline& operator=(const CConnectDeadline&) = delete;

    // Connected: the watch ends.
    void Met();

  private:
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_met = false;
    std::thread m_thread;
};
