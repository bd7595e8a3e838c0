#include "startup/linux/ToolkitSettings.h"

#include "platform/posix/Printable.h"
#include "tables/ProgramName.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Below this the drawing surface has no pixels left; above it the window is
// wider than the 32767 pixels an X window can have. Both ends run.
constexpr double kSmallestScale = 0.01;
constexpr double kLargestScale = 32.0;
// The font resolution the window's sizes follow at scale 1. Below the
// smallest, the window's 8-point font rounds to no pixels, and every size
// measured in it to none.
constexpr int kUnscaledFontDpi = 96;
constexpr int kSmallestFontDpi = 5;

constexpr char kScaleFactor[] = "QT_SCALE_FACTOR";
constexpr char kScreenFactors[] = "QT_SCREEN_SCALE_FACTORS";
constexpr char kFontDpi[] = "QT_FONT_DPI";

bool InRange(double scale) {
    return std::isfinite(scale) && scale >= kSmallestScale && scale <= kLargestScale;
}

bool Factor(const QByteArray& text, double& scale) {
    bool number = false;
    scale = text.trimmed().toDouble(&number);
    return number && InRange(scale);
}

// Each entry a factor, or a screen's name, '=' and a factor; the smallest and
// the largest of them.
bool ScreenFactors(const QByteArray& list, double& least, double& most) {
    least = kLargestScale;
    most = kSmallestScale;
    for (const QByteArray& entry : list.split(';')) {
        const qsizetype equals = entry.indexOf('=');
        double scale = 0;
        if (!Factor(equals < 0 ? entry : entry.mid(equals + 1), scale))
            return false;
        least = std::min(least, scale);
        most = std::max(most, scale);
    }
    return true;
}

// The toolkit takes only a whole number, and 0 as unset.
int FontDpi() {
    bool number = false;
    const int dpi = qEnvironmentVariableIntValue(kFontDpi, &number);
    return number ? dpi : 0;
}

std::string Setting(const char* name) {
    return std::string(name) + "=\"" + Printable(qgetenv(name).toStdString()) + "\"";
}

void Refuse(const std::string& settings) {
    std::fprintf(stderr, "%s: %s is a scale the window cannot be built at; using 1.\n",
                 kProgramName, settings.c_str());
}

} // namespace

void RefuseUnbuildableScales() {
    // Each setting alone.
    double scale = 1;
    if (qEnvironmentVariableIsSet(kScaleFactor) && !Factor(qgetenv(kScaleFactor), scale)) {
        Refuse(Setting(kScaleFactor));
        qputenv(kScaleFactor, "1");
        scale = 1;
    }
    double least = 1, most = 1;
    if (qEnvironmentVariableIsSet(kScreenFactors) &&
        !ScreenFactors(qgetenv(kScreenFactors), least, most)) {
        Refuse(Setting(kScreenFactors));
        qunsetenv(kScreenFactors);
        least = most = 1;
    }
    int dpi = FontDpi();
    if (dpi != 0 && (dpi < kSmallestFontDpi || double(dpi) / kUnscaledFontDpi > kLargestScale)) {
        Refuse(Setting(kFontDpi));
        qunsetenv(kFontDpi);
        dpi = 0;
    }

    // Together, as the window is really built: the surface at the factors'
    // product, the window's sizes at that times the font's resolution.
    const double font = dpi != 0 ? double(dpi) / kUnscaledFontDpi : 1;
    if (InRange(scale * least) && InRange(scale * most) && InRange(scale * most * font))
        return;
    std::string together;
    for (const char* name : {kScaleFactor, kScreenFactors, kFontDpi})
        if (qEnvironmentVariableIsSet(name) && (name != kFontDpi || dpi != 0))
            together += (together.empty() ? "" : " with ") + Setting(name);
    Refuse(together);
    if (qEnvironmentVariableIsSet(kScaleFactor))
        qputenv(kScaleFactor, "1");
    qunsetenv(kScreenFactors);
    if (dpi != 0)
        qunsetenv(kFontDpi);
}
