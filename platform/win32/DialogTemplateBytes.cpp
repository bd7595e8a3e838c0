// Built on the machine that builds the program too, where the system's
// headers are not at hand: the few of the system's numbers it needs are here.
#include "platform/win32/DialogTemplateBytes.h"

#include "platform/DialogTemplate.h"

#include <string_view>

namespace {

constexpr std::uint32_t WS_POPUP = 0x80000000;
constexpr std::uint32_t WS_CHILD = 0x40000000;
constexpr std::uint32_t WS_VISIBLE = 0x10000000;
constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
constexpr std::uint32_t WS_CAPTION = 0x00C00000;
constexpr std::uint32_t WS_SYSMENU = 0x00080000;
constexpr std::uint32_t WS_GROUP = 0x00020000;
constexpr std::uint32_t WS_TABSTOP = 0x00010000;
constexpr std::uint32_t WS_EX_APPWINDOW = 0x00040000;
constexpr std::uint32_t DS_CENTER = 0x0800;
constexpr std::uint32_t DS_MODALFRAME = 0x0080;
constexpr std::uint32_t DS_SETFONT = 0x0040;
constexpr std::uint32_t DS_FIXEDSYS = 0x0008;
constexpr std::uint32_t BS_PUSHBUTTON = 0x0;
constexpr std::uint32_t BS_DEFPUSHBUTTON = 0x1;
constexpr std::uint32_t SS_LEFT = 0x0;
constexpr std::uint32_t SS_ICON = 0x3;
constexpr std::uint32_t SS_NOPREFIX = 0x80;
constexpr std::uint32_t SBS_HORZ = 0x0;
constexpr std::uint16_t FW_NORMAL = 400;
constexpr std::uint8_t DEFAULT_CHARSET = 1;

// Version 1 followed by 0xFFFF marks the extended template (DLGTEMPLATEEX), whose fields differ in
// order and width from the older form.
constexpr std::uint16_t kTemplateVersion = 1;
constexpr std::uint16_t kExtendedSignature = 0xFFFF;
// Before an atom or a resource number in place of a string.
constexpr std::uint16_t kOrdinal = 0xFFFF;
// The predefined class atoms of the dialog manager, written after kOrdinal in place of a class
// name.
constexpr std::uint16_t kButtonClass = 0x0080;
constexpr std::uint16_t kStaticClass = 0x0082;
constexpr std::uint16_t kScrollBarClass = 0x0084;
constexpr char16_t kShellFont[] = u"MS Shell Dlg";
constexpr std::uint16_t kFontWeight = FW_NORMAL;
constexpr std::uint8_t kFontCharSet = DEFAULT_CHARSET;

// Gathers the template as 16-bit words, so sizes here count words, not bytes.
class Words {
  public:
    void Word(std::uint16_t value) { m_words.push_back(value); }
    // Low word first: 0x80000000 goes out as 0x0000, then 0x8000.
    void Dword(std::uint32_t value) {
        Word(static_cast<std::uint16_t>(value));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    // The closing zero is written for empty text too, so an empty string still takes one word.
    void Text(std::u16string_view text) {
        for (char16_t c : text)
            Word(c);
        Word(0);
    }
    // Each control's record starts on a DWORD.
    void AlignDword() {
        // Two words make a DWORD: 33 words get one zero added, 34 get none. The count runs from
        // the start of the template, so everything must go through this one object.
        if (m_words.size() % 2)
            Word(0);
    }
    // Moves the words out, so this is the last call on the object.
    std::vector<std::uint16_t> Take() { return std::move(m_words); }

  private:
    std::vector<std::uint16_t> m_words;
};

struct ControlClass {
    std::uint16_t atom;
    std::uint32_t style;
};

// Picks the window class and the style bits that belong to it. Static leaves the switch and shares
// the last return with a kind not listed.
ControlClass ClassOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::PushButton:
        return {kButtonClass, BS_PUSHBUTTON};
    case ControlKind::DefaultPushButton:
        return {kButtonClass, BS_DEFPUSHBUTTON};
    case ControlKind::Icon:
        return {kStaticClass, SS_ICON};
    case ControlKind::HorizontalScrollBar:
        return {kScrollBarClass, SBS_HORZ};
    case ControlKind::Static:
        break;
    }
    return {kStaticClass, SS_LEFT};
}

} // namespace

// Writes the header, then one record for each control in table order. The fields carry no tags:
// the dialog manager knows them by position and width alone, so a word added, dropped or swapped
// shifts the meaning of all that follows.
std::vector<std::uint16_t> DialogTemplateBytes(const DialogTemplate& dialog) {
    Words out;
    // The window: a modal frame in the shell's dialog font, centred on its owner.
    std::uint32_t style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_CLIPCHILDREN | DS_MODALFRAME |
                          DS_SETFONT | DS_FIXEDSYS | DS_CENTER;
    if (dialog.systemMenu)
        style |= WS_SYSMENU;
    const std::uint32_t exStyle = dialog.appWindow ? WS_EX_APPWINDOW : 0;
    out.Word(kTemplateVersion);
    out.Word(kExtendedSignature);
    out.Dword(0); // help context
    out.Dword(exStyle);
    out.Dword(style);
    // Must equal the number of records written below, since the reader has no other end mark.
    out.Word(static_cast<std::uint16_t>(dialog.controls.size()));
    // The position stays zero because DS_CENTER places the window.
    out.Word(0); // x
    out.Word(0); // y
    out.Word(static_cast<std::uint16_t>(dialog.cx));
    out.Word(static_cast<std::uint16_t>(dialog.cy));
    out.Word(0); // no menu
    out.Word(0); // the system's dialog class
    // A null title becomes an empty string, as its terminator must be there either way.
    out.Text(std::u16string_view(dialog.title ? dialog.title : u""));
    // The font fields from here to the face name are present because DS_SETFONT is in the style;
    // without that flag the reader would take them for the first control.
    out.Word(static_cast<std::uint16_t>(dialog.fontPoints));
    out.Word(kFontWeight);
    // Two byte fields share this word, italic in the low byte: 1 << 8 = 0x0100.
    out.Word(static_cast<std::uint16_t>(kFontCharSet << 8)); // not italic, then the character set
    out.Text(std::u16string_view(kShellFont));

    for (const DialogControl& control : dialog.controls) {
        // Strings make the length vary. With an empty title the header takes 32 words and needs no
        // padding; a title of one letter makes it 33, and one zero follows.
        out.AlignDword();
        const ControlClass kind = ClassOf(control.kind);
        std::uint32_t controlStyle = WS_CHILD | WS_VISIBLE | kind.style;
        if (control.tabStop)
            controlStyle |= WS_TABSTOP;
        if (control.groupStart)
            controlStyle |= WS_GROUP;
        // The low style bits mean something else in each window class, so this one is kept to
        // static text.
        if (control.noPrefix && control.kind == ControlKind::Static)
            controlStyle |= SS_NOPREFIX;
        out.Dword(0); // help context
        out.Dword(0); // extended style
        out.Dword(controlStyle);
        out.Word(static_cast<std::uint16_t>(control.x));
        out.Word(static_cast<std::uint16_t>(control.y));
        out.Word(static_cast<std::uint16_t>(control.cx));
        out.Word(static_cast<std::uint16_t>(control.cy));
        // The extended form holds the identifier in 32 bits, where the older one has 16.
        out.Dword(static_cast<std::uint32_t>(control.id));
        out.Word(kOrdinal);
        out.Word(kind.atom);
        // An icon names its picture by resource number, two words with no terminator; the other
        // kinds write their text, empty when null.
        if (control.kind == ControlKind::Icon) {
            out.Word(kOrdinal);
            out.Word(static_cast<std::uint16_t>(control.iconId));
        } else {
            out.Text(std::u16string_view(control.text ? control.text : u""));
        }
        // A count of zero, after which the next record may start once aligned.
        out.Word(0); // no creation data
    }
    return out.Take();
}
