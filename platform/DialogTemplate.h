// The program's window templates, as one table that every implementation of
// the dialog layer builds its windows from. Sizes and positions are in dialog
// units of the template's font.
//
// Contract: FindDialogTemplate answers the template the program carries under
// that identifier, or null. The table and what it points at live for the
// whole process.
#pragma once

#include <span>

enum class ControlKind {
    PushButton,
    DefaultPushButton,
    Static,
    Icon,
    HorizontalScrollBar,
};

// What a screen reader is told a control is, where its kind alone says too little.
enum class AccessibleRole {
    FromKind,
    Graphic,
};

struct DialogControl {
    int id; // -1: a control nothing refers to
    ControlKind kind;
    const char16_t* text; // null: none
    int iconId;           // ControlKind::Icon: the icon group it shows
    int x, y, cx, cy;
    bool tabStop;
    // Starts a group of controls for the system's dialog keys (Win32's
    // WS_GROUP); the toolkit's dialogs keep no groups.
    bool groupStart;
    // ControlKind::Static: an ampersand shows as it is rather than marking an
    // access key, as the toolkit's plain-text labels always show it.
    bool noPrefix;
    AccessibleRole role;
    const char16_t* accessibleName;        // null: the text, if any
    const char16_t* accessibleDescription; // null: none
};

struct DialogTemplate {
    int id;
    const char16_t* title;
    int cx, cy;
    int fontPoints;
    bool systemMenu; // caption with the window menu and the close box
    bool appWindow;  // shown on the taskbar as a program of its own
    std::span<const DialogControl> controls;
};

const DialogTemplate* FindDialogTemplate(int id);
