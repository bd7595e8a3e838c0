// The program's entry point: the toolkit application around the one CWinApp.
#include "platform/CommandLine.h"
#include "platform/DriverWarmUp.h"
#include "platform/GLPlatform.h"
#include "platform/Libraries.h"
#include "platform/Translations.h"
#include "platform/WinApp.h"

#include <QApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <cstring>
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
const char* g_displayName = "";

void WhileConnecting(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s cannot reach the X display \"%s\".\n", kModuleName, g_displayName);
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

// Qt's own option names the display to use in place of DISPLAY.
const char* DisplayOption(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "-display") == 0 || std::strcmp(argv[i], "--display") == 0)
            return argv[i + 1];
    return nullptr;
}

} // namespace

int main(int argc, char** argv) {
    // Help and version need no display.
    if (CommandLine early; AsksForHelpOrVersion(argc, argv, &early))
        return ReportCommandLine(early);

    if (const char* display = DisplayOption(argc, argv)) {
        g_displayName = display;
    } else if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "%s needs a graphical display, and neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set.\n",
                     kModuleName);
        return 1;
    } else if (!std::getenv("DISPLAY")) {
        // The drawing surface is a native X child window with its own GL
        // context; in a Wayland session it runs through XWayland.
        std::fprintf(stderr,
                     "%s runs through XWayland, and this Wayland session offers no X "
                     "display (DISPLAY is not set).\n",
                     kModuleName);
        return 1;
    } else {
        g_displayName = std::getenv("DISPLAY");
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    PreferEglIntegration();

    QApplication::setApplicationName(QString::fromLatin1(kModuleName));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    g_toolkitHandler = qInstallMessageHandler(WhileConnecting);
    QApplication application(argc, argv);

    // What is left once the toolkit has taken its own options: the pictures to
    // open, or a mistake to report before any window shows, alone.
    const CommandLine line = ParseCommandLine(argc, argv);
    if (const int status = ReportCommandLine(line); status >= 0)
        return status;
    Connected();
    InstallToolkitTranslations();

    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    app->SetFilesToOpen(line.paths);
    // From here the toolkit loads no more of its own, and the driver can load
    // alongside the window's building.
    const CDriverWarmUp driver;
    // False: the work is done (the main window ran modally and has closed).
    const int status = app->InitInstance() ? QApplication::exec() : 0;
#ifdef VELMORA_PIN_LIBRARIES
    // The sanitizer build's leak check then judges our code alone.
    PinLoadedLibraries();
#endif
    return status;
}
