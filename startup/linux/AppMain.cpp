// The program's entry point: the toolkit application around the one CWinApp.
#include "platform/GLPlatform.h"
#include "platform/WinApp.h"
#include "platform/posix/Printable.h"
#include "tables/ProgramName.h"
#include "startup/linux/CommandLine.h"
#include "startup/linux/CommandLineFiles.h"
#include "startup/linux/ConnectDeadline.h"
#include "startup/linux/DescriptorLimit.h"
#include "startup/linux/DisplayLoss.h"
#include "startup/linux/DriverWarmUp.h"
#include "startup/linux/Libraries.h"
#include "startup/linux/SessionPlatform.h"
#include "startup/linux/StandardStreams.h"
#include "startup/linux/ToolkitSettings.h"
#include "startup/linux/Translations.h"

#include <QApplication>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kDesktopId[] = VELMORA_APP_ID;

// What the toolkit says while it connects to the display is held back: when it
// cannot connect it would end the process with a page of advice; one line
// says what is wrong instead. Anything else it said is passed on afterwards.
std::vector<std::pair<QtMsgType, QString>> g_held;
QtMessageHandler g_toolkitHandler = nullptr;
std::string g_displayName;
bool g_wayland = false;

// The quoted name in a toolkit message, such as a plugin's.
QString Quoted(const QString& text) {
    const qsizetype from = text.indexOf(u'"'), to = text.indexOf(u'"', from + 1);
    return from >= 0 && to > from ? text.mid(from + 1, to - from - 1) : QString();
}

// Why the toolkit could not start, from what it said on the way.
std::string WhyNoStart() {
    for (const auto& [type, text] : g_held) {
        if (text.contains(QLatin1String("could not connect to display")))
            break;
        if (text.contains(QLatin1String("Failed to create wl_display")))
            return UnreachableDisplayLine(g_displayName, true);
        if (text.contains(QLatin1String("Could not find the Qt platform plugin")))
            return std::string(kProgramName) +
                   " cannot start: the toolkit has no platform plugin named \"" +
                   Printable(Quoted(text).toStdString()) + "\".";
    }
    return UnreachableDisplayLine(g_displayName, g_wayland);
}

void WhileConnecting(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // The toolkit's Wayland platform ends the process itself after this word.
    if (type == QtFatalMsg || text.startsWith(QLatin1String("The Wayland connection"))) {
        std::fprintf(stderr, "%s\n", WhyNoStart().c_str());
        std::_Exit(1);
    }
    g_held.emplace_back(type, text);
}

// What the toolkit says once it runs reaches the terminal escaped as the
// program's own lines are: a style's or a file's name from outside may hold
// control codes. Its own line breaks and indents stay.
void PassEscaped(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    QStringList lines = text.split(u'\n');
    for (QString& line : lines) {
        QStringList parts = line.split(u'\t');
        for (QString& part : parts)
            part = QString::fromStdString(Printable(part.toStdString()));
        line = parts.join(u'\t');
    }
    g_toolkitHandler(type, context, lines.join(u'\n'));
}

void Connected() {
    qInstallMessageHandler(PassEscaped);
    for (const auto& [type, text] : g_held)
        qt_message_output(type, QMessageLogContext(), text);
    g_held.clear();
}

} // namespace

int main(int argc, char** argv) {
    // Before anything opens a descriptor of its own.
    OpenClosedStandardStreams();

    // Help and version need no display.
    if (CommandLine early; AsksForHelpOrVersion(argc, argv, &early))
        return ReportCommandLine(early);

    // What the toolkit needs of the process and of its settings to start at all.
    if (!EnsureDescriptorLimit())
        return 1;
    RefuseUnbuildableScales();

    // The toolkit sees what comes before "--" alone: whatever follows names
    // pictures, even a word that looks like one of its options.
    const int toolkitCount = ToolkitArgumentCount(argc, argv);
    std::vector<char*> toolkitArgv(argv, argv + toolkitCount);
    toolkitArgv.push_back(nullptr);
    int toolkitArgc = toolkitCount;

    // The session's own window system, or the one the user chose.
    const WindowSystem system = ChooseWindowSystem(toolkitArgc, toolkitArgv.data());
    if (system == WindowSystem::None) {
        std::fprintf(stderr,
                     "%s needs a graphical display, and neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set.\n",
                     kProgramName);
        return 1;
    }
    g_wayland = system == WindowSystem::Wayland;
    g_displayName = DisplayName(system, toolkitArgc, toolkitArgv.data());
    PreferEglIntegration();

    QApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    g_toolkitHandler = qInstallMessageHandler(WhileConnecting);
    CConnectDeadline connecting(UnreachableDisplayLine(g_displayName, g_wayland));
    QApplication application(toolkitArgc, toolkitArgv.data());
    connecting.Met();

    // What is left once the toolkit has taken its own options, and all that
    // followed "--": the pictures to open, or a mistake to report before any
    // window shows, alone.
    std::vector<char*> rest(toolkitArgv.begin(), toolkitArgv.begin() + toolkitArgc);
    rest.insert(rest.end(), argv + toolkitCount, argv + argc);
    const CommandLine line = ParseCommandLine(static_cast<int>(rest.size()), rest.data());
    if (const int status = ReportCommandLine(line); status >= 0)
        return status;
    ReportUnusablePictures(line.paths);
    Connected();
    const CDisplayWatch displayWatch;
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
    CheckLeaksNow();
#endif
    return status;
}
