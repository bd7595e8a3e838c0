// A bound for every test of its own: a test that hangs (a modal loop nobody
// ends, a read that waits for good) fails in seconds and names itself,
// instead of holding the whole binary until the runner's timeout.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class TestWatchdog : public ::testing::EmptyTestEventListener {
  public:
    TestWatchdog();
    ~TestWatchdog() override;

    // A test that is long by design widens its own bound from inside.
    static void AllowThisTest(std::chrono::seconds bound);

  private:
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;
    void Watch();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_test; // empty: no test running
    std::chrono::steady_clock::time_point m_deadline;
    std::chrono::seconds m_bound{0};
    bool m_stopping = false;
    int m_stderr;
    std::thread m_thread;
};
