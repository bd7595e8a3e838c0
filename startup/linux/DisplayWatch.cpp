#include "startup/linux/DisplayWatch.h"

#include "tables/ProgramName.h"

#include <QGuiApplication>

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kDisplayLostStatus = 1;
QtMessageHandler g_next = nullptr;
const char* g_lost = "its X display";
// Toolkit threads of its own may say something too.
std::atomic<xcb_connection_t*> g_connection = nullptr;

[[noreturn]] void EndDisplayLost() {
    // The watch and the toolkit may both see it; one line is said.
    static std::atomic_flag said = ATOMIC_FLAG_INIT;
    if (!said.test_and_set()) {
        std::fprintf(stderr, "%s lost the connection to %s.\n", kProgramName, g_lost);
        // Nothing may touch the dead connection on the way out, as destructors would.
        std::_Exit(kDisplayLostStatus);
    }
    for (;;)
        pause();
}

// Whatever the toolkit says, the connection is asked whether it still
// stands: the toolkit's X platform reports a broken one and ends the process
// itself, running what would touch the dead connection on the way out.
void AskTheConnection(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (xcb_connection_t* connection = g_connection.load();
        connection && xcb_connection_has_error(connection))
        EndDisplayLost();
    if (g_next)
        g_next(type, context, text);
}

void WatchForBrokenConnection(QtMsgType type, const QMessageLogContext& context,
                              const QString& text) {
    // The toolkit's Wayland platform ends the process itself right after
    // this warning. Its connection could be asked instead only from 6.5 on
    // (QNativeInterface::QWaylandApplication); the program builds on 6.4.
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The Wayland connection")))
        EndDisplayLost();
    if (g_next)
        g_next(type, context, text);
}

} // namespace

CDisplayWatch::CDisplayWatch() {
    // The toolkit's Wayland platform reads its connection on a thread of its
    // own, which says so at once when the compositor has gone.
    if (QGuiApplication::platformName() == QLatin1String("wayland")) {
        g_lost = "its Wayland compositor";
        g_next = qInstallMessageHandler(WatchForBrokenConnection);
        std::signal(SIGPIPE, SIG_IGN);
        return;
    }
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    g_connection = connection;
    g_next = qInstallMessageHandler(AskTheConnection);
    // A write into the dead connection then fails, and the watch says why,
    // where the signal would end the program without a word.
    std::signal(SIGPIPE, SIG_IGN);
    m_stop = eventfd(0, EFD_CLOEXEC);
    if (m_stop < 0)
        return;
    // The server's hang-up alone wakes it: the toolkit reads the socket's
    // data itself.
    m_thread = std::thread([socket = xcb_get_file_descriptor(connection), stop = m_stop] {
        pollfd watched[] = {{socket, POLLRDHUP, 0}, {stop, POLLIN, 0}};
        while (poll(watched, 2, -1) < 0) {
        }
        if (watched[0].revents & (POLLRDHUP | POLLHUP | POLLERR))
            EndDisplayLost();
    });
}

CDisplayWatch::~CDisplayWatch() {
    if (m_thread.joinable()) {
        const std::uint64_t one = 1;
        (void)!write(m_stop, &one, sizeof one);
        m_thread.join();
    }
    if (m_stop >= 0)
        close(m_stop);
    if (g_next)
        qInstallMessageHandler(g_next);
    g_connection = nullptr;
}
