// Settings of the toolkit's, read from the environment, that the program
// checks before the toolkit starts.
#pragma once

// A scale (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, or QT_FONT_DPI, which
// the window's sizes follow) that the window cannot be built at, a driver's
// surface of no pixels or of more than the window system can address, is not
// passed on: one line names the variable, and the program starts at scale 1,
// as the setting belongs to the session, not to it. Settings each in range
// but not together are judged by the scale they make, and named together.
void RefuseUnbuildableScales();
