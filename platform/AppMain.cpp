// The program's entry point: the toolkit application around the one CWinApp.
#include "platform/WinApp.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        std::fprintf(stderr,
                     "%s needs a graphical display, and neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set.\n",
                     argv[0]);
        return 1;
    }
    // The drawing surface is a native X child window with its own GL context;
    // in a Wayland session it runs through XWayland.
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr,
                     "%s runs through XWayland, and this Wayland session offers no X "
                     "display (DISPLAY is not set).\n",
                     argv[0]);
        return 1;
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    // The program takes nothing from its command line, and neither may Qt.
    int argc = 1;
    char* args[] = {argv[0], nullptr};
    QApplication application(argc, args);
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));

    CWinApp* app = AfxGetApp();
    if (!app)
        return 1;
    // False: the work is done (the main window ran modally and has closed).
    return app->InitInstance() ? QApplication::exec() : 0;
}
