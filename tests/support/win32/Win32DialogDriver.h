// What the Win32 driver's files share: the scripts' fibers, the waits that
// let the thread's loops run, and the windows of this thread.
//
// A script runs on a fiber of its own, resumed by a thread timer from
// whichever loop is running: the dialog's, a message box's, the open
// dialog's, a menu's, or a scroll bar's drag. A wait inside a script hands
// the thread back to that loop, which then handles every message as it does
// without a test (the dialog manager's keys, the menu's keys, the drag), and
// the next tick resumes the script.
#pragma once

#include "platform/win32/SystemApi.h"

#include "support/DialogDriver.h"

#include "platform/win32/Win32Handles.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// When the script's window shows: null while it does not.
using ScriptWindow = std::function<SysHWND()>;
// What is done with the window once its script has ended, at a later tick:
// the script's own closing has then been handled.
using ScriptLeftOpen = std::function<void(SysHWND window)>;

struct ScriptRun;

// Starts the script on its window once that shows.
ScriptRun* ScheduleScript(ScriptWindow window, std::function<void(HWND)> script,
                          ScriptLeftOpen leftOpen, bool endsWithTheTest);
// Lets the loop run until the script and every script started meanwhile
// has ended, then forgets it.
void FinishScript(ScriptRun* run);
// Whether a script that has started holds this window.
bool WindowHeldByScript(SysHWND window);
// Forgets the scripts that end with the test; one still running is reported.
void EndScriptsOfTheTest();

// One step of a wait: back to the loop from a script, or the thread's own
// messages handled from outside one.
void LetTheLoopRun();
// Waits until what was sent or posted to this thread has been taken.
void SettleInput();

// The thread's top-level windows, in the system's order (top first).
std::vector<SysHWND> ThreadWindows();
std::wstring ClassOf(SysHWND window);
// The menu window that shows now, if any.
SysHWND ShownMenuWindow();
// A key pressed and released as typed, with the modifiers held, once the
// thread's loop has taken it.
void TypeKey(WORD key, bool extended, unsigned modifiers);
// Characters as typed, whatever the keyboard's layout, once the thread's
// loop has taken them.
void TypeCharacters(std::wstring_view text);
// Makes the window the active one, as a click on it would, and waits for it.
void Activate(SysHWND window);

// Runs a modal loop that is none of the program's dialogs (the system's open
// dialog): the script runs inside it on the first new modal window that
// shows, which is closed if the script leaves it open. Answers what run
// answers; a window that never showed fails the test.
int RunSystemModal(const std::function<int()>& run, const std::function<void(HWND window)>& script);

// Stops, when each test ends, the polls WhenModalShows left waiting, so that
// none can take over the next test's windows.
class ModalPollsEndWithTheTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override;
};
