#include "platform/win32/SystemApi.h"

#include "platform/win32/DialogTemplateBytes.h"

#include "platform/DialogTemplate.h"

#include <string_view>

namespace {

constexpr std::uint16_t kTemplateVersion = 1;
constexpr std::uint16_t kExtendedSignature = 0xFFFF;
// Before an atom or a resource number in place of a string.
constexpr std::uint16_t kOrdinal = 0xFFFF;
constexpr std::uint16_t kButtonClass = 0x0080;
constexpr std::uint16_t kStaticClass = 0x0082;
constexpr std::uint16_t kScrollBarClass = 0x0084;
constexpr wchar_t kShellFont[] = L"MS Shell Dlg";
constexpr std::uint16_t kFontWeight = FW_NORMAL;
constexpr std::uint8_t kFontCharSet = DEFAULT_CHARSET;

class Words {
  public:
    void Word(std::uint16_t value) { m_words.push_back(value); }
    void Dword(std::uint32_t value) {
        Word(static_cast<std::uint16_t>(value));
        Word(static_cast<std::uint16_t>(value >> 16));
    }
    void Text(std::u16string_view text) {
        for (char16_t c : text)
            Word(c);
        Word(0);
    }
    void Text(std::wstring_view text) {
        for (wchar_t c : text)
            Word(static_cast<std::uint16_t>(c));
        Word(0);
    }
    // Each control's record starts on a DWORD.
    void AlignDword() {
        if (m_words.size() % 2)
            Word(0);
    }
    std::vector<std::uint16_t> Take() { return std::move(m_words); }

  private:
    std::vector<std::uint16_t> m_words;
};

struct ControlClass {
    std::uint16_t atom;
    std::uint32_t style;
};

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
    out.Word(static_cast<std::uint16_t>(dialog.controls.size()));
    out.Word(0); // x
    out.Word(0); // y
    out.Word(static_cast<std::uint16_t>(dialog.cx));
    out.Word(static_cast<std::uint16_t>(dialog.cy));
    out.Word(0); // no menu
    out.Word(0); // the system's dialog class
    out.Text(std::u16string_view(dialog.title ? dialog.title : u""));
    out.Word(static_cast<std::uint16_t>(dialog.fontPoints));
    out.Word(kFontWeight);
    out.Word(static_cast<std::uint16_t>(kFontCharSet << 8)); // not italic, then the character set
    out.Text(std::wstring_view(kShellFont));

    for (const DialogControl& control : dialog.controls) {
        out.AlignDword();
        const ControlClass kind = ClassOf(control.kind);
        std::uint32_t controlStyle = WS_CHILD | WS_VISIBLE | kind.style;
        if (control.tabStop)
            controlStyle |= WS_TABSTOP;
        if (control.groupStart)
            controlStyle |= WS_GROUP;
        out.Dword(0); // help context
        out.Dword(0); // extended style
        out.Dword(controlStyle);
        out.Word(static_cast<std::uint16_t>(control.x));
        out.Word(static_cast<std::uint16_t>(control.y));
        out.Word(static_cast<std::uint16_t>(control.cx));
        out.Word(static_cast<std::uint16_t>(control.cy));
        out.Dword(static_cast<std::uint32_t>(control.id));
        out.Word(kOrdinal);
        out.Word(kind.atom);
        if (control.kind == ControlKind::Icon) {
            out.Word(kOrdinal);
            out.Word(static_cast<std::uint16_t>(control.iconId));
        } else {
            out.Text(std::u16string_view(control.text ? control.text : u""));
        }
        out.Word(0); // no creation data
    }
    return out.Take();
}
