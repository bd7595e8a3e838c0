// What the toolkit says while it connects to the display is held back: when
// it cannot connect it would end the process with a page of advice; one line
// says what is wrong instead. Anything else it said is passed on once it has
// connected, and from then on all it says reaches the terminal escaped as the
// program's own lines are: a style's or a file's name from outside may hold
// control codes.
#pragma once

#include <string>

class CToolkitMessages {
  public:
    // Holds back from now on; the display is named in the line that ends the
    // program, a Wayland compositor's or an X display.
    CToolkitMessages(std::string displayName, bool wayland);
    ~CToolkitMessages();
    CToolkitMessages(const CToolkitMessages&) = delete;
    CToolkitMessages& operator=(const CToolkitMessages&) = delete;

    // Passes on what was held, and all that follows escaped.
    void Connected();
};
