// Bounds the toolkit's connecting to the X display: a server that accepts the
// connection and then never answers, or answers with a setup the connection
// waits on the rest of, would leave the program hanging before any window.
// Past the bound the program ends as for a display it cannot reach.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

// The one line for a display that cannot be reached.
std::string UnreachableDisplayLine(const char* displayName);

class CConnectDeadline {
  public:
    explicit CConnectDeadline(const char* displayName);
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
