// What the pictures named on the command line are, told before the window
// shows. The buttons, the open dialog and drops stay silent about a file that
// is no picture; whoever typed a command reads its terminal.
#pragma once

#include <string>
#include <vector>

// One line on standard error for each path that cannot be opened or holds no
// BMP file, its name escaped; the program then starts as it would.
void ReportUnusablePictures(const std::vector<std::u16string>& paths);
