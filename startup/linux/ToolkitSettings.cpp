#include "startup/linux/ToolkitSettings.h"

#include "platform/posix/Printable.h"
#include "startup/linux/ProgramName.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cmath>
#include <cstdio>

namespace {

// Below this the drawing surface has no pixels left; above it the window is
// wider than the 32767 pixels an X window can have. Both ends run.
constexpr double kSmallestScale = 0.01;
constexpr double kLargestScale = 32.0;

bool Buildable(const QByteArray& factor) {
    bool number = false;
    const double scale = factor.trimmed().toDouble(&number);
    return number && std::isfinite(scale) && scale >= kSmallestScale && scale <= kLargestScale;
}

// Each entry a factor, or a screen's name, '=' and a factor.
bool ScreenFactorsBuildable(const QByteArray& list) {
    for (const QByteArray& entry : list.split(';')) {
        const qsizetype equals = entry.indexOf('=');
        if (!Buildable(equals < 0 ? entry : entry.mid(equals + 1)))
            return false;
    }
    return true;
}

void Refuse(const char* name, const QByteArray& value) {
    std::fprintf(stderr, "%s: %s=\"%s\" is a scale the window cannot be built at; using 1.\n",
                 kProgramName, name, Printable(value.toStdString()).c_str());
}

} // namespace

void RefuseUnbuildableScales() {
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
        const QByteArray value = qgetenv("QT_SCALE_FACTOR");
        if (!Buildable(value)) {
            Refuse("QT_SCALE_FACTOR", value);
            qputenv("QT_SCALE_FACTOR", "1");
        }
    }
    if (qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS")) {
        const QByteArray value = qgetenv("QT_SCREEN_SCALE_FACTORS");
        if (!ScreenFactorsBuildable(value)) {
            Refuse("QT_SCREEN_SCALE_FACTORS", value);
            qunsetenv("QT_SCREEN_SCALE_FACTORS");
        }
    }
}
