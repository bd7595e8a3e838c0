#include "startup/linux/ConnectDeadline.h"

#include "platform/posix/Printable.h"
#include "tables/ProgramName.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

namespace {
// Long enough for a remote display on a slow link, short enough that a user
// is not left wondering.
constexpr std::chrono::seconds kConnectBound{10};
constexpr int kNoDisplayStatus = 1;
} // namespace

std::string UnreachableDisplayLine(const std::string& displayName, bool wayland) {
    return std::string(kProgramName) +
           (wayland ? " cannot reach the Wayland compositor \""
                    : " cannot reach the X display \"") +
           Printable(displayName) + "\".";
}

CConnectDeadline::CConnectDeadline(std::string line) {
    try {
        m_thread = std::thread([this, line = std::move(line)] {
            std::unique_lock lock(m_lock);
            if (m_wake.wait_for(lock, kConnectBound, [this] { return m_met; }))
                return;
            // The toolkit is stuck inside its connection: nothing it holds may
            // be torn down on the way out.
            std::fprintf(stderr, "%s\n", line.c_str());
            std::_Exit(kNoDisplayStatus);
        });
    } catch (const std::system_error&) {
        // No thread to spare: the connection goes unbounded, as it always did.
    }
}

void CConnectDeadline::Met() {
    {
        const std::lock_guard lock(m_lock);
        m_met = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
}
