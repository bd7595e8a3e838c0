#include "support/Watchdog.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace {

// Far above what any test takes on a loaded two-core machine, far below the
// runner's timeout; a sanitizer build runs several times slower.
#ifdef VELMORA_SANITIZE
constexpr std::chrono::seconds kDefaultBound{90};
#else
constexpr std::chrono::seconds kDefaultBound{30};
#endif
constexpr int kHungStatus = 124; // as timeout(1) ends

TestWatchdog* g_watchdog = nullptr;

// A death test's child hangs first, so that its parent reports it with what
// the child said; the parent's own bound is the one for a hang of its own.
std::chrono::seconds BoundFor(std::chrono::seconds bound) {
    return ::testing::internal::InDeathTestChild() ? bound * 2 / 3 : bound;
}

} // namespace

// Standard error as it is now: a death test redirects it for its child's
// output while the parent waits, and a hang then must still be told.
TestWatchdog::TestWatchdog() : m_stderr(dup(STDERR_FILENO)) {
    // A death test's child hears no test events: it is watched from the start,
    // under the one test its filter names.
    if (::testing::internal::InDeathTestChild()) {
        m_test = GTEST_FLAG_GET(filter);
        m_bound = BoundFor(kDefaultBound);
        m_deadline = std::chrono::steady_clock::now() + m_bound;
    }
    m_thread = std::thread([this] { Watch(); });
    g_watchdog = this;
}

TestWatchdog::~TestWatchdog() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_thread.join();
    g_watchdog = nullptr;
    if (m_stderr >= 0)
        close(m_stderr);
}

void TestWatchdog::AllowThisTest(std::chrono::seconds bound) {
    if (!g_watchdog)
        return;
    std::lock_guard lock(g_watchdog->m_mutex);
#ifdef VELMORA_SANITIZE
    bound *= 3;
#endif
    g_watchdog->m_bound = BoundFor(bound);
    g_watchdog->m_deadline = std::chrono::steady_clock::now() + bound;
    g_watchdog->m_changed.notify_all();
}

void TestWatchdog::OnTestStart(const ::testing::TestInfo& test) {
    std::lock_guard lock(m_mutex);
    m_test = std::string(test.test_suite_name()) + "." + test.name();
    m_bound = BoundFor(kDefaultBound);
    m_deadline = std::chrono::steady_clock::now() + m_bound;
    m_changed.notify_all();
}

void TestWatchdog::OnTestEnd(const ::testing::TestInfo&) {
    std::lock_guard lock(m_mutex);
    m_test.clear();
    m_changed.notify_all();
}

void TestWatchdog::Watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stopping) {
        if (m_test.empty()) {
            m_changed.wait(lock);
            continue;
        }
        if (m_changed.wait_until(lock, m_deadline) == std::cv_status::timeout && !m_test.empty() &&
            std::chrono::steady_clock::now() >= m_deadline) {
            // The main thread may be the one that hangs: end from here.
            char line[512];
            const int length =
                std::snprintf(line, sizeof line, "\n[  HUNG    ] %s still running after %lld s\n",
                              m_test.c_str(), static_cast<long long>(m_bound.count()));
            if (m_stderr >= 0 && length > 0)
                (void)!write(m_stderr, line, static_cast<std::size_t>(length));
            std::_Exit(kHungStatus);
        }
    }
}
