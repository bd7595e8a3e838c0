#include "startup/linux/ToolkitStart.h"

#include "startup/linux/CommandLine.h"
#include "startup/linux/ConnectDeadline.h"
#include "startup/linux/DescriptorLimit.h"
#include "startup/linux/DisplayWatch.h"
#include "startup/linux/EglIntegration.h"
#include "startup/linux/SessionPlatform.h"
#include "startup/linux/StandardStreams.h"
#include "startup/linux/ToolkitMessages.h"
#include "startup/linux/ToolkitSettings.h"
#include "startup/linux/Translations.h"
#include "startup/linux/UnusablePictures.h"
#include "tables/ProgramName.h"

#include <QApplication>
#include <QString>

#include <cstdio>

namespace {
constexpr char kDesktopId[] = VELMORA_APP_ID;
} // namespace

CToolkitStart::CToolkitStart(int argc, char** argv) {
    // Before anything opens a descriptor of its own.
    OpenClosedStandardStreams();

    // Help and version need no display.
    if (CommandLine early; AsksForHelpOrVersion(argc, argv, &early)) {
        m_status = ReportCommandLine(early);
        return;
    }

    // What the toolkit needs of the process and of its settings to start at all.
    if (!EnsureDescriptorLimit())
        return;
    RefuseUnbuildableScales();

    // The toolkit sees what comes before "--" alone: whatever follows names
    // pictures, even a word that looks like one of its options.
    const int toolkitCount = ToolkitArgumentCount(argc, argv);
    m_toolkitArgv.assign(argv, argv + toolkitCount);
    m_toolkitArgv.push_back(nullptr);
    m_toolkitArgc = toolkitCount;

    // The session's own window system, or the one the user chose.
    const WindowSystem system = ChooseWindowSystem(m_toolkitArgc, m_toolkitArgv.data());
    if (system == WindowSystem::None) {
        std::fprintf(stderr,
                     "%s needs a graphical display, and neither DISPLAY nor "
                     "WAYLAND_DISPLAY is set.\n",
                     kProgramName);
        return;
    }
    const bool wayland = system == WindowSystem::Wayland;
    const std::string displayName = DisplayName(system, m_toolkitArgc, m_toolkitArgv.data());
    PreferEglIntegration();

    QApplication::setApplicationName(QString::fromLatin1(kProgramName));
    QApplication::setApplicationVersion(QStringLiteral(VELMORA_VERSION));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
    m_messages = std::make_unique<CToolkitMessages>(displayName, wayland);
    CConnectDeadline connecting(UnreachableDisplayLine(displayName, wayland));
    m_application = std::make_unique<QApplication>(m_toolkitArgc, m_toolkitArgv.data());
    connecting.Met();

    // What is left once the toolkit has taken its own options, and all that
    // followed "--": the pictures to open, or a mistake to report before any
    // window shows, alone.
    std::vector<char*> rest(m_toolkitArgv.begin(), m_toolkitArgv.begin() + m_toolkitArgc);
    rest.insert(rest.end(), argv + toolkitCount, argv + argc);
    CommandLine line = ParseCommandLine(static_cast<int>(rest.size()), rest.data());
    if (m_status = ReportCommandLine(line); m_status >= 0)
        return;
    ReportUnusablePictures(line.paths);
    m_messages->Connected();
    m_displayWatch = std::make_unique<CDisplayWatch>();
    InstallToolkitTranslations();
    m_pictures = std::move(line.paths);
}

CToolkitStart::~CToolkitStart() = default;

int CToolkitStart::Run() {
    return QApplication::exec();
}
