// Layer-internal: dialog units, the measure of the window templates, turned
// into pixels for a font.
#pragma once

class QFont;

// Dialog units: a quarter of the font's average character width across, an
// eighth of its height down, as a dialog manager measures them.
struct DialogUnits {
    int baseX, baseY;
    int X(int units) const { return (units * baseX + 2) / 4; }
    int Y(int units) const { return (units * baseY + 4) / 8; }
};

// The units of a template drawn in this font.
DialogUnits MeasureUnits(const QFont& font);
