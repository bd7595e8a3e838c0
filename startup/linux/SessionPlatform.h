// Which of the toolkit's window-system platforms the program runs on: the
// session's own, as a desktop user expects of a native program.
#pragma once

#include <string>

enum class WindowSystem { X11, Wayland, Other, None };

// Before the toolkit starts: None where neither DISPLAY nor WAYLAND_DISPLAY
// is set (nor the toolkit's -display option). Otherwise, where neither
// QT_QPA_PLATFORM nor the toolkit's -platform option chooses, it sets
// QT_QPA_PLATFORM: Wayland where WAYLAND_DISPLAY names a compositor's socket
// that takes a connection, or where no X display is set at all; X11 where
// an X display is set and no compositor listens, or -display names one. What
// the user chose is left as it is and told apart by its name.
WindowSystem ChooseWindowSystem(int argc, char** argv);

// The display the chosen system connects to, for the one line that says it
// cannot be reached: the X display's or the compositor socket's name.
std::string DisplayName(WindowSystem system, int argc, char** argv);
