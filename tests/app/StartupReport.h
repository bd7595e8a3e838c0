// A start of the main window under a driver or a toolkit setting that lacks
// something, reported in one line for a parent process to match.
#pragma once

#include "support/DialogDriver.h"
#include "support/Messages.h"
#include "support/MixReference.h"
#include "support/Seams.h"

#include "app/BlendDlg.h"
#include "app/Resource.h"
#include "platform/FileDialog.h"

#include <cstdio>
#include <optional>
#include <string>

enum class Then { ClickAndEscape, Enter, KeypadEnter };

// Starts the main window, looks at it, then either clicks a button and presses
// Escape or presses Enter alone; prints one line that the parent matches.
inline void StartAndReport(Then then) {
    MessageLog log;
    int requests = 0;
    const ScopedFileDialog dialogs([&](const CFileDialog::Request&) {
        ++requests;
        return std::optional<std::u16string>();
    });
    bool visible = false, black = false, focusOnButton = true, buttonLooksDefault = true;
    CBlendDlg dialog;
    const int result = RunModal(dialog, [&](HWND window) {
        WaitFrames();
        visible = IsShown(window);
        // Looked at before any other window has been in front, which would
        // take the default look away by itself.
        buttonLooksDefault =
            IsDefaultButton(window, IDC_LOAD_BMP1) || IsDefaultButton(window, IDC_LOAD_BMP2);
        black = AllBlack(GrabSurface(window, IDC_DRAW_SURFACE));
        // Before any other window has been in front: once a box has closed,
        // the system's dialog manager may give its first tab stop the focus.
        const int focused = FocusedControl(window);
        focusOnButton = focused == IDC_LOAD_BMP1 || focused == IDC_LOAD_BMP2;
        // A box over the never-drawn surface leaves no trace on it.
        WhenModalShows(window, [](HWND box) {
            (void)WaitFor([&] { return IsShown(box); });
            Pump(50);
            CloseBox(box);
        });
        dialog.OnSysCommand(IDM_ABOUTBOX, 0);
        Pump(50);
        black = black && AllBlack(GrabSurface(window, IDC_DRAW_SURFACE));
        if (then == Then::Enter) {
            // No button has the focus after an early stop: Enter gives OK.
            PressKey(window, KeyName::Return);
        } else if (then == Then::KeypadEnter) {
            PressKey(window, KeyName::KeypadEnter);
        } else {
            ClickControl(window, IDC_LOAD_BMP2);
            PressKey(window, KeyName::Escape);
        }
        (void)WaitFor([&] { return !IsShown(window); });
    });
    std::string messages;
    for (const auto& text : log.texts)
        messages += "[" + Narrow(text) + "]";
    std::fprintf(
        stderr, "messages=%s visible=%d black=%d focus=%d default=%d requests=%d result=%d\n",
        messages.c_str(), visible, black, focusOnButton, buttonLooksDefault, requests, result);
}

// What a child prints of its window after an early stop, the message aside:
// shown, never drawn, no button drawn as the default, with the requests it
// made of the open dialog and the result the dialog ended with. Which button
// has the focus once the window has come in front is the system's dialog
// manager's to say.
inline std::string EarlyStopLine(int requests, int result) {
    return "visible=1 black=1 focus=" + std::to_string(FocusAfterEarlyStop() ? 1 : 0) +
           " default=0 requests=" + std::to_string(requests) + " result=" + std::to_string(result);
}

// The line a child prints for one message and what it then did, as a pattern.
inline std::string Report(const std::u16string& message, int requests, int result) {
    return "messages=\\[" + Narrow(message) + "\\] " + EarlyStopLine(requests, result);
}
