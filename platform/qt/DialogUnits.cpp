/*
 * Measures a font in pixels, giving the average letter width and the height that DialogUnits
 * scales by.
 */
#include "platform/qt/DialogUnits.h"

#include <QFont>
#include <QFontMetrics>
#include <QString>

DialogUnits MeasureUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Halving after adding 1 rounds to nearest: 390 pixels for the 52 letters give 15, then 16 / 2
    // = 8 for an average of 7.5.
    return {(letters / 26 + 1) / 2, metrics.height()};
}
