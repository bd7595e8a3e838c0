#include "startup/linux/ToolkitMessages.h"

#include "platform/posix/Printable.h"
#include "startup/linux/ConnectDeadline.h"
#include "tables/ProgramName.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<QtMsgType, QString>> g_held;
QtMessageHandler g_toolkitHandler = nullptr;
std::string g_displayName;
bool g_wayland = false;

// The quoted name in a toolkit message, such as a plugin's.
QString Quoted(const QString& text) {
    const qsizetype from = text.indexOf(u'"'), to = text.indexOf(u'"', from + 1);
    return from >= 0 && to > from ? text.mid(from + 1, to - from - 1) : QString();
}

// Why the toolkit could not start, from what it said on the way. Its words
// are all there is: it ends the process itself while the application object
// is being made, before anything could be asked of it.
std::string WhyNoStart() {
    for (const auto& [type, text] : g_held) {
        // The X platform's own word for a display it could not reach.
        if (text.contains(QLatin1String("could not connect to display")))
            break;
        // The Wayland platform's, which the toolkit follows with its advice on
        // platform plugins as if none could load.
        if (text.contains(QLatin1String("Failed to create wl_display")))
            return UnreachableDisplayLine(g_displayName, true);
        // A platform chosen by name that the toolkit does not have.
        if (text.contains(QLatin1String("Could not find the Qt platform plugin")))
            return std::string(kProgramName) +
                   " cannot start: the toolkit has no platform plugin named \"" +
                   Printable(Quoted(text).toStdString()) + "\".";
    }
    return UnreachableDisplayLine(g_displayName, g_wayland);
}

void WhileConnecting(QtMsgType type, const QMessageLogContext&, const QString& text) {
    // The toolkit's Wayland platform ends the process itself right after this
    // warning, with no fatal message to hear.
    if (type == QtFatalMsg || text.startsWith(QLatin1String("The Wayland connection"))) {
        std::fprintf(stderr, "%s\n", WhyNoStart().c_str());
        std::_Exit(1);
    }
    g_held.emplace_back(type, text);
}

// The toolkit's own line breaks and indents stay.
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

} // namespace

CToolkitMessages::CToolkitMessages(std::string displayName, bool wayland) {
    g_displayName = std::move(displayName);
    g_wayland = wayland;
    g_toolkitHandler = qInstallMessageHandler(WhileConnecting);
}

CToolkitMessages::~CToolkitMessages() {
    qInstallMessageHandler(g_toolkitHandler);
}

void CToolkitMessages::Connected() {
    qInstallMessageHandler(PassEscaped);
    for (const auto& [type, text] : g_held)
        qt_message_output(type, QMessageLogContext(), text);
    g_held.clear();
}
