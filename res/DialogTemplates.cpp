// The program's window templates: every implementation of the dialog layer
// builds its windows from this one table, so that a control's number, place
// and accessible texts are written once.
#include "platform/DialogTemplate.h"

#include "app/Resource.h"
#include "platform/MessageBox.h"

#include <array>

namespace {

constexpr int kTemplateFontPoints = 8;
// For controls without a number of their own. Three About controls share it, so a look-up by -1
// could not tell them apart.
constexpr int kNoId = -1;

// The OK button sets the far edges: 113 + 50 = 163 and 41 + 14 = 55, a margin of 7 inside the 170
// by 62 that kTemplates gives this window. Move or widen it and that size has to follow.
constexpr std::array kAboutControls{
    DialogControl{kNoId, ControlKind::Icon, nullptr, IDR_MAINFRAME, 14, 14, 21, 20, false, false,
                  false, AccessibleRole::FromKind, u"Velmora", nullptr},
    DialogControl{kNoId, ControlKind::Static, u"Velmora, Version 1.0", 0, 42, 14, 114, 8, false,
                  true, true, AccessibleRole::FromKind, nullptr, nullptr},
    DialogControl{kNoId, ControlKind::Static, u"Two pictures, one mix.", 0, 42, 26, 114, 8, false,
                  true, false, AccessibleRole::FromKind, nullptr, nullptr},
    DialogControl{IDOK, ControlKind::DefaultPushButton, u"OK", 0, 113, 41, 50, 14, true, true,
                  false, AccessibleRole::FromKind, nullptr, nullptr},
};

// The accessible texts are for screen readers only.
constexpr std::array kMainControls{
    DialogControl{IDC_LOAD_BMP1, ControlKind::PushButton, u"Load BMP1", 0, 7, 292, 50, 14, true,
                  false, false, AccessibleRole::FromKind, nullptr,
                  u"Replaces the first picture with a BMP file"},
    DialogControl{IDC_LOAD_BMP2, ControlKind::PushButton, u"Load BMP2", 0, 427, 292, 50, 14, true,
                  false, false, AccessibleRole::FromKind, nullptr,
                  u"Replaces the second picture with a BMP file"},
    DialogControl{IDC_DRAW_SURFACE, ControlKind::Static, u"", 0, 7, 7, 470, 282, false, true, false,
                  AccessibleRole::Graphic, u"Mixed pictures",
                  u"The first picture mixed with the second; the Mix slider sets how much of "
                  u"each shows"},
    DialogControl{IDC_BLEND_SCROLL, ControlKind::HorizontalScrollBar, nullptr, 0, 62, 292, 360, 11,
                  false, false, false, AccessibleRole::FromKind, u"Mix",
                  u"From the first picture alone, at the left, to almost only the second"},
};

// The main window's bottom row fills its width of 484: the first button ends at 57, the slider
// runs from 62 to 422, and the second button from 427 to 477, again 7 short of the edge.
constexpr std::array kTemplates{
    DialogTemplate{IDD_ABOUTBOX, u"About Velmora", 170, 62, kTemplateFontPoints, true, false,
                   kAboutControls},
    DialogTemplate{IDD_VELMORA_DIALOG, u"Velmora", 484, 313, kTemplateFontPoints, true, true,
                   kMainControls},
};

} // namespace

// Searches in table order, so of two templates with one number the first would win. The result
// points into the static table: it stays valid for the whole run and is not the caller's to free.
const DialogTemplate* FindDialogTemplate(int id) {
    for (const DialogTemplate& found : kTemplates)
        if (found.id == id)
            return &found;
    return nullptr;
}
