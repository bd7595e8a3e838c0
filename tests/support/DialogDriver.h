// How the dialog tests drive a running dialog, on whichever implementation of
// the platform layer they are built with: real input events, the controls as
// the window system holds them, and what the drawing surface shows. One
// driver a platform (tests/support/qt/, tests/support/win32/), chosen by the
// build like the implementation itself; the cases are written once, against
// this header.
//
// Every wait is for a condition, bounded by kWaitBoundMs, and lets the
// dialog's loop run meanwhile. Windows are the seam's handles: the dialog's
// own (CDialog::GetSafeHwnd) and those of the modal windows it opens. Points
// and rectangles are in the given window's client area.
#pragma once

#include "support/Mismatches.h"
#include "support/Shot.h"

#include "platform/Dialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What RunModal's dialog ends with when its script leaves it open.
constexpr int kLeftOpen = -100;
// How long a wait for what the program does may take before it fails: long
// enough for a sanitizer build on two busy cores, and spent only on failure.
constexpr int kWaitBoundMs = 20000;
constexpr int kIdOk = 1;

enum class Mouse { Left, Middle, Right };
enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4 };
enum class KeyName { Escape, Return, KeypadEnter, Tab, Space, Menu, F10, A };
enum class ScrollPart { LeftArrow, RightArrow, PageLeft, PageRight, Thumb };

// Running ------------------------------------------------------------------

// Runs the dialog modally; the script runs inside its loop once the window
// shows. A dialog the script leaves open is ended with kLeftOpen, so that a
// failed assertion never hangs the run.
int RunModal(CDialog& dialog, const std::function<void(HWND window)>& script);

// Runs script on the next modal window other than current once it shows (the
// caller then opens it, usually by an action that blocks in its loop). A
// window the script leaves open is closed; a poll still waiting when its test
// ends is stopped.
void WhenModalShows(HWND current, std::function<void(HWND modal)> script);

// Lets the loop run until the condition holds or the time is up.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = kWaitBoundMs);
// Lets the loop run for a while: for what must NOT happen meanwhile.
void Pump(int ms);

// Windows and controls -----------------------------------------------------

HWND ControlWindow(HWND window, int id);
// A control's place; empty (all 0) when there is none.
RECT ControlRect(HWND window, int id);
RECT ClientArea(HWND window);
std::u16string WindowTitle(HWND window);
std::u16string ControlText(HWND window, int id);
// The texts of the window's static text controls, in template order.
std::vector<std::u16string> StaticTexts(HWND window);
// The control that has the keyboard focus; 0 for none of the window's.
int FocusedControl(HWND window);
// Whether the push button looks like and acts as the default one.
bool IsDefaultButton(HWND window, int id);
// False for no window.
bool IsShown(HWND window);
// As the close box does.
void CloseBox(HWND window);

int ScrollPosition(HWND window, int id);
// Where the thumb stands, which may lead the position during a drag.
int ThumbPosition(HWND window, int id);
int ScrollMaximum(HWND window, int id);
RECT ScrollPartRect(HWND window, int id, ScrollPart part);

// Real input ----------------------------------------------------------------

void Press(HWND window, POINT at, Mouse button = Mouse::Left, unsigned modifiers = kNoModifier);
// With the pressed button held.
void MoveTo(HWND window, POINT at);
void Release(HWND window, POINT at, Mouse button = Mouse::Left);
void Click(HWND window, POINT at, Mouse button = Mouse::Left, unsigned modifiers = kNoModifier);
void ClickControl(HWND window, int id, Mouse button = Mouse::Left);
// To the window's focused control.
void PressKey(HWND window, KeyName key, unsigned modifiers = kNoModifier);
// The mouse wheel turned by whole notches over a point; negative: towards the user.
void Wheel(HWND window, POINT at, int notches);
// Drags the thumb by the mouse to a window x coordinate.
void DragThumbTo(HWND window, int barId, int windowX);

// Opens the window menu as the system's users do: on Qt a right-click on the
// drawing surface, on Win32 Alt+Space.
void OpenWindowMenu(HWND window);
// The window menu, once it shows: its entries' texts in order, with their
// access keys' ampersands, a separator as an empty text; empty when none
// showed within the bound.
std::vector<std::u16string> WaitForMenu();
bool MenuShown();
void PressKeyInMenu(KeyName key);
// Chooses the entry of the menu shown by the keyboard: the highlight moved to
// it, then Enter.
void ChooseMenuEntry(const std::u16string& text);
void CloseMenu();

// A message box as the user sees it; null when the window is none.
struct MessageBoxSeen {
    std::u16string text;
    bool warningIcon = false;
    bool okOnly = false;
    HWND owner = nullptr;
};
std::unique_ptr<MessageBoxSeen> ReadMessageBox(HWND modal);

// Whether the pointer shows the busy shape now.
bool PointerIsBusy();

// Files dropped from another program at a point of the window.
void DropFiles(HWND window, POINT at, const std::vector<std::u16string>& files);

// Off screen as a minimized window is, and back.
void TakeOffScreen(HWND window);
void BringBackOnScreen(HWND window);
// Whether the drawing surface (the control's GL surface) is on screen.
bool SurfaceOnScreen(HWND window, int surfaceId);

// Reading back --------------------------------------------------------------

// What the drawing surface shows, in device pixels: from the screen where the
// window system puts it there, from its own buffers where it does not. A
// surface that has presented nothing shows black.
Shot GrabSurface(HWND window, int surfaceId);
// Device pixels of the drawing surface to one of the window's units: the
// window system's scale, where it draws the surface at full resolution.
int SurfaceScale(HWND window, int surfaceId);

// An entry point of the GL context current on this thread.
using GLProc = void (*)();
GLProc CurrentContextProc(const char* name);

// A context that shares the objects of the one current now, made while it is,
// and outlives the window.
class SharedContextWitness {
  public:
    virtual ~SharedContextWitness() = default;
    virtual bool MakeCurrent() = 0;
    virtual void DoneCurrent() = 0;
};
std::unique_ptr<SharedContextWitness> WitnessCurrentContext();

// Shared waits ---------------------------------------------------------------

inline POINT Centre(const RECT& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}
inline int Width(const RECT& r) {
    return r.right - r.left;
}
inline int Height(const RECT& r) {
    return r.bottom - r.top;
}

// Checks until the check holds or the time is up: a slow machine draws fewer
// frames in the same time, and the picture must not be judged too early.
// Only the last try of a check that never holds saves its pictures.
template <typename Check>
::testing::AssertionResult Eventually(Check check, int timeoutMs = kWaitBoundMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    SaveMismatches() = false;
    ::testing::AssertionResult result = check();
    while (!result && std::chrono::steady_clock::now() < deadline) {
        Pump(30);
        result = check();
    }
    SaveMismatches() = true;
    return result ? result : check();
}

// Waits a few frames of the 16 ms timer.
inline void WaitFrames(int frames = 6) {
    Pump(frames * 16 + 20);
}
