// What the pictures named on the Windows program's command line are, told
// before the window shows, as on Linux: whoever typed the command (or
// redirected its output) reads its console; started from Explorer, with no
// console, the program stays as silent as the buttons are.
#pragma once

#include <string>
#include <vector>

// One line on standard error for each path that cannot be opened or holds no
// BMP file, and one for the paths beyond the first two, their control
// characters escaped; the program then starts as it would.
void ReportCommandLinePictures(const std::vector<std::u16string>& paths,
                               const std::vector<std::u16string>& ignored);
