#include "startup/linux/SessionPlatform.h"

#include <QByteArray>
#include <QtGlobal>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace {

constexpr char kPlatformVariable[] = "QT_QPA_PLATFORM";
// The compositor's socket when WAYLAND_DISPLAY names none, as the Wayland
// library itself assumes.
constexpr char kDefaultWaylandSocket[] = "wayland-0";

// The value of one of the toolkit's options, in either of its spellings.
const char* Option(int argc, char** argv, const char* name) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i] + (argv[i][0] == '-' && argv[i][1] == '-'), name) == 0)
            return argv[i + 1];
    return nullptr;
}

std::string WaylandSocketName() {
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    return name.isEmpty() ? kDefaultWaylandSocket : name.toStdString();
}

// A compositor that takes a connection there now. A socket left behind by
// one that has gone refuses it at once; one that accepts and never answers
// is bounded later, as the toolkit connects.
bool CompositorListens() {
    std::string path = WaylandSocketName();
    if (path[0] != '/') {
        const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
        if (runtime.isEmpty())
            return false;
        path = runtime.toStdString() + "/" + path;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size());
    const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return false;
    const bool listens = connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return listens;
}

WindowSystem Named(const QByteArray& platform) {
    if (platform.startsWith("wayland"))
        return WindowSystem::Wayland;
    return platform.startsWith("xcb") ? WindowSystem::X11 : WindowSystem::Other;
}

} // namespace

WindowSystem ChooseWindowSystem(int argc, char** argv) {
    const bool displayOption = Option(argc, argv, "-display") != nullptr;
    const bool x11 = displayOption || qEnvironmentVariableIsSet("DISPLAY");
    const bool wayland = qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (!x11 && !wayland)
        return WindowSystem::None;
    if (const char* platform = Option(argc, argv, "-platform"))
        return Named(platform);
    if (qEnvironmentVariableIsSet(kPlatformVariable))
        return Named(qgetenv(kPlatformVariable));
    const bool native = wayland && !displayOption && (!x11 || CompositorListens());
    qputenv(kPlatformVariable, native ? "wayland" : "xcb");
    return native ? WindowSystem::Wayland : WindowSystem::X11;
}

std::string DisplayName(WindowSystem system, int argc, char** argv) {
    if (system == WindowSystem::Wayland)
        return WaylandSocketName();
    if (const char* display = Option(argc, argv, "-display"))
        return display;
    return qgetenv("DISPLAY").toStdString();
}
