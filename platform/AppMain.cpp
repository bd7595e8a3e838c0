// The program's entry point: the toolkit application around the one CWinApp.
#include "platform/Libraries.h"
#include "platform/WinApp.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

// The program's own name, as its version data gives it: the caption of every
// message and the window class, whatever name the file was installed under.
constexpr char kModuleName[] = "Velmora";
constexpr char kDesktopId[] = "org.velmora.Velmora";

// What the toolkit says while it connects to the display is held back: when it
// cannot connect it would end the process with a page of advice; one line
// says what is wrong instead. Anything else it said is passed on afterwards.
std::vector<std::pair<QtMsgType, QString>> g_held;
QtMessageHandler g_toolkitHandler = nullptr;

void WhileConnecting(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s cannot reach the X display \"%s\".\n", kModuleName,
                     std::getenv("DISPLAY"));
        std::_Exit(1);
    }
    g_held.emplace_back(type, text);
}

void Connected() {
    qInstallMessageHandler(g_toolkitHandler);
    for (const auto& [type, text] : g_held)
        qt_message_output(type, QMessageLogContext(), text);
    g_held.clear();
}

} // namespace

int main(int, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "%s needs a graphical display, and neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set.\n",
                     kModuleName);
        return 1;
    }
    // The drawing surface is a native X child window with its own GL context;
    // in a Wayland session it runs through XWayland.
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr,
                     "%s runs through XWayland, and this Wayland session offers no X "
                     "display (DISPLAY is not set).\n",
                     kModuleName);
        return 1;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    // The program takes nothing from its command line, and neither may Qt.
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    QApplication::setApplicationName(QString::fromLatin1(kModuleName));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    g_toolkitHandler = qInstallMessageHandler(WhileConnecting);
    QApplication application(argc, args);
    Connected();

    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    // False: the work is done (the main window ran modally and has closed).
    const int status = app->InitInstance() ? QApplication::exec() : 0;
#ifdef VELMORA_PIN_LIBRARIES
    // The sanitizer build's leak check then judges our code alone.
    PinLoadedLibraries();
#endif
    return status;
}
