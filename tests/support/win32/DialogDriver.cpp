// The dialog driver on Win32: the modal runs, and the windows and controls
// as the system holds them.
#include "platform/win32/SystemApi.h"

#include "support/win32/Win32DialogDriver.h"

#include "platform/win32/DialogImpl.h"
#include "platform/win32/GLSurface.h"
#include "support/win32/PresentedFrames.h"

#include "platform/MessageBox.h"

#include <algorithm>

namespace {

// A null window, or an id the window does not have, gives null; the readers below turn that into
// an empty or zero answer.
SysHWND Control(HWND window, int id) {
    return window ? ::GetDlgItem(NativeWindow(window), id) : nullptr;
}

// A place on screen as the window's client area has it.
RECT InClient(HWND window, SysRECT r) {
    ::MapWindowPoints(nullptr, NativeWindow(window), reinterpret_cast<LPPOINT>(&r), 2);
    // The rectangle was mapped as two points, so both corners moved by the client area's origin.
    // With that origin at (100, 50) on screen, {110, 70, 150, 90} becomes {10, 20, 50, 40}.
    return {r.left, r.top, r.right, r.bottom};
}

std::u16string TextOf(SysHWND window) {
    if (!window)
        return {};
    // The length leaves out the terminator and may exceed the real text, so the buffer is one
    // longer and is then cut to what was copied. "Save" reports 4, gets a buffer of 5 and ends at
    // 4.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return Utf16(text);
}

bool IsTextStatic(SysHWND control) {
    if (ClassOf(control) != L"Static")
        return false;
    // The masked bits hold one kind as a number, not a set of flags, so whole values are compared.
    // SS_LEFT is 0 and could not be tested as a bit.
    const LONG_PTR type = ::GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK;
    return type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT || type == SS_SIMPLE ||
           type == SS_LEFTNOWORDWRAP;
}

// The window's direct children, in template order.
std::vector<SysHWND> Children(SysHWND window) {
    std::vector<SysHWND> children;
    for (SysHWND c = ::GetWindow(window, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        children.push_back(c);
    return children;
}

// A missing bar or a failed query gives a structure of zeros, so the position and maximum read
// from it are 0.
SCROLLINFO ScrollInfo(HWND window, int id) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    if (const SysHWND bar = Control(window, id); !bar || !::GetScrollInfo(bar, SB_CTL, &info))
        info = SCROLLINFO{};
    return info;
}

// A modal window of this thread that a script may take: shown, taking input,
// one that activates, and none that a script holds already.
SysHWND NewModal(SysHWND current) {
    for (const SysHWND window : ThreadWindows()) {
        // Class #32768 is the system's popup menu, which is also a visible window of this thread
        // but no modal for a script to take.
        if (window == current || !::IsWindowVisible(window) || !::IsWindowEnabled(window) ||
            (::GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE) ||
            ClassOf(window) == L"#32768" || WindowHeldByScript(window))
            continue;
        return window;
    }
    return nullptr;
}

void CloseLeftOpen(SysHWND modal) {
    if (!::IsWindowVisible(modal))
        return;
    // Class #32770 is the system's dialog, whose modal loop ends through EndDialog. Another kind
    // of window is asked to close by a posted message, which its own loop handles later.
    if (ClassOf(modal) == L"#32770")
        ::EndDialog(modal, IDCANCEL);
    else
        ::PostMessageW(modal, WM_CLOSE, 0, 0);
}

std::vector<std::u16string> MenuEntries(HMENU menu) {
    std::vector<std::u16string> entries;
    // The count is -1 when the menu cannot be read; the loop then does not run and the list is
    // empty.
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STRING;
        if (!::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item) ||
            (item.fType & MFT_SEPARATOR)) {
            // A separator or unreadable item still takes an empty entry, so an index in this list
            // is also the item's position in the menu. ChooseMenuEntry depends on that.
            entries.emplace_back();
            continue;
        }
        // The first query had no buffer and only reported the length. The second needs room for
        // the terminator and sets cch to the characters copied: "Open" reports 4, is read into 5
        // and is cut back to 4.
        std::wstring text(item.cch + 1, L'\0');
        item.dwTypeData = text.data();
        item.cch = static_cast<UINT>(text.size());
        ::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &item);
        text.resize(item.cch);
        entries.push_back(Utf16(text));
    }
    return entries;
}

} // namespace

// The system's helpers the other files share ------------------------------

std::vector<SysHWND> ThreadWindows() {
    std::vector<SysHWND> windows;
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](SysHWND window, LPARAM list) {
            // The callback is a plain function and cannot capture, so the list's address travels
            // in the LPARAM. Returning TRUE keeps the enumeration going.
            reinterpret_cast<std::vector<SysHWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

std::wstring ClassOf(SysHWND window) {
    // A name over 63 characters is cut, which the short names compared here never reach. A failed
    // call leaves the zeroed buffer, so the result is empty.
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

SysHWND ShownMenuWindow() {
    for (const SysHWND window : ThreadWindows())
        if (ClassOf(window) == L"#32768" && ::IsWindowVisible(window))
            return window;
    return nullptr;
}

void Activate(SysHWND window) {
    // Only a top-level window can be in the foreground, so a child handle is first taken up to its
    // root.
    const SysHWND top = ::GetAncestor(window, GA_ROOT);
    // A window that an open modal one holds is not made active past it.
    if (!top || !::IsWindowEnabled(top) || ::GetForegroundWindow() == top)
        return;
    ::SetForegroundWindow(top);
    // The system can delay or refuse the change, so the result is awaited and not assumed.
    if (!WaitFor([top] { return ::GetForegroundWindow() == top; }))
        ADD_FAILURE() << "the window did not become the active one";
}

// Running ------------------------------------------------------------------

int RunModal(CDialog& dialog, const std::function<void(HWND window)>& script) {
    // Frames are forgotten before the dialog starts and again after it ends, so that none is
    // carried from one run into another.
    WatchPresentedFrames();
    ForgetPresentedFrames();
    // Scheduled before DoModal, which does not return until the dialog ends. The first callback
    // gives null until the dialog's window exists and is visible.
    ScriptRun* run = ScheduleScript(
        [&dialog]() -> SysHWND {
            const SysHWND window = NativeWindow(dialog.GetSafeHwnd());
            return window && ::IsWindowVisible(window) ? window : nullptr;
        },
        [script](HWND window) {
            // As a person starts: with the window in front, taking the keys.
            Activate(NativeWindow(window));
            script(window);
        },
        [&dialog](SysHWND window) {
            // The dialog may have lost this window by now, so its handle is compared before
            // anything is ended.
            if (NativeWindow(dialog.GetSafeHwnd()) == window)
                ::EndDialog(window, kLeftOpen);
        },
        false);
    const int result = dialog.DoModal();
    FinishScript(run);
    ForgetPresentedFrames();
    return result;
}

int RunSystemModal(const std::function<int()>& run,
                   const std::function<void(HWND window)>& script) {
    // Set by the scheduled script and read once the run is finished, so a call that never showed a
    // modal window fails the test instead of passing with its script unused.
    bool started = false;
    ScriptRun* scheduled = ScheduleScript([] { return NewModal(nullptr); },
                                          [&](HWND window) {
                                              started = true;
                                              Activate(NativeWindow(window));
                                              script(window);
                                          },
                                          CloseLeftOpen, false);
    const int result = run();
    FinishScript(scheduled);
    if (!started)
        ADD_FAILURE() << "awaited a modal window for the script; none showed";
    return result;
}

void WhenModalShows(HWND current, std::function<void(HWND modal)> script) {
    // This returns before the modal shows, so the native handle is copied and the script moved
    // into what is scheduled; nothing there refers to this call's locals.
    const SysHWND currentWindow = NativeWindow(current);
    ScheduleScript([currentWindow] { return NewModal(currentWindow); }, std::move(script),
                   CloseLeftOpen, true);
}

// Windows and controls -----------------------------------------------------

HWND ControlWindow(HWND window, int id) {
    return SeamWindow(Control(window, id));
}

RECT ControlRect(HWND window, int id) {
    SysRECT r{};
    const SysHWND control = Control(window, id);
    if (!control || !::GetWindowRect(control, &r))
        return {};
    return InClient(window, r);
}

RECT ClientArea(HWND window) {
    SysRECT r{};
    if (window)
        ::GetClientRect(NativeWindow(window), &r);
    // A client area starts at (0, 0), so right and bottom are its width and height. A null window
    // gives zeros.
    return {r.left, r.top, r.right, r.bottom};
}

std::u16string WindowTitle(HWND window) {
    return TextOf(NativeWindow(window));
}

std::u16string ControlText(HWND window, int id) {
    return TextOf(Control(window, id));
}

std::vector<std::u16string> StaticTexts(HWND window) {
    std::vector<std::u16string> texts;
    if (!window)
        return texts;
    // Hidden texts are included, unlike in ReadMessageBox; icons and other picture statics are
    // left out.
    for (const SysHWND child : Children(NativeWindow(window)))
        if (IsTextStatic(child))
            texts.push_back(TextOf(child));
    return texts;
}

int FocusedControl(HWND window) {
    const SysHWND top = NativeWindow(window);
    SysHWND focus = ::GetFocus();
    // The window is not its own child, so focus on the window itself also answers 0, as does focus
    // outside it.
    if (!top || !focus || !::IsChild(top, focus))
        return 0;
    // The focus may sit deeper than the control asked about, as in the edit field inside a combo
    // box. The walk up stops at the window's direct child, whose id is the control's; the IsChild
    // test above guarantees that it gets there.
    while (::GetParent(focus) != top)
        focus = ::GetParent(focus);
    return ::GetDlgCtrlID(focus);
}

bool IsDefaultButton(HWND window, int id) {
    const SysHWND button = Control(window, id);
    if (!button)
        return false;
    // A button counts as default only if it is drawn so and Enter would click it; the two are read
    // apart because the style alone does not show what Enter does.
    const bool looks = (::GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
    // Enter clicks the focused push button, and otherwise the dialog's default.
    const SysHWND focus = ::GetFocus();
    const bool focusIsPushButton = focus && (::SendMessageW(focus, WM_GETDLGCODE, 0, 0) &
                                             (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON));
    bool acts;
    if (focusIsPushButton && ::IsChild(NativeWindow(window), focus)) {
        acts = focus == button;
    } else {
        const LRESULT defId = ::SendMessageW(NativeWindow(window), DM_GETDEFID, 0, 0);
        // The low word is the default id and the high word marks that there is one. Without a
        // default the answer is 0, which the high word test keeps from matching an id of 0.
        acts = HIWORD(defId) == DC_HASDEFID && LOWORD(defId) == id;
    }
    return looks && acts;
}

bool IsShown(HWND window) {
    return window && ::IsWindow(NativeWindow(window)) && ::IsWindowVisible(NativeWindow(window));
}

void CloseBox(HWND window) {
    // What the close box's click hands the window.
    ::PostMessageW(NativeWindow(window), WM_SYSCOMMAND, SC_CLOSE, 0);
    // The command was posted, so the window has not yet handled it when PostMessageW returns.
    SettleInput();
}

int ScrollPosition(HWND window, int id) {
    return ScrollInfo(window, id).nPos;
}

int ThumbPosition(HWND window, int id) {
    // During a drag nPos stays where the program last set it, while nTrackPos follows the thumb. A
    // missing bar with no capture compares null with null and still gives 0, both fields being 0.
    const SCROLLINFO info = ScrollInfo(window, id);
    // The bar holds the mouse while its thumb is dragged.
    return ::GetCapture() == Control(window, id) ? info.nTrackPos : info.nPos;
}

int ScrollMaximum(HWND window, int id) {
    // This is the end of the range, not the furthest the thumb goes: with a page of 10 and a
    // maximum of 99, the thumb stops at 90.
    return ScrollInfo(window, id).nMax;
}

RECT ScrollPartRect(HWND window, int id, ScrollPart part) {
    SCROLLBARINFO info{};
    info.cbSize = sizeof info;
    const SysHWND bar = Control(window, id);
    if (!bar || !::GetScrollBarInfo(bar, OBJID_CLIENT, &info))
        return {};
    const SysRECT all = info.rcScrollBar;
    const int arrow = info.dxyLineButton;
    // The thumb's offsets count from the bar's left edge, while the bar is in screen coordinates.
    // For a bar from 100 to 300 with arrows of 17 and a thumb at 40 to 60, the parts are 100-117,
    // 117-140, 140-160, 160-283 and 283-300. Each keeps the bar's full height.
    const int thumbLeft = all.left + info.xyThumbTop, thumbRight = all.left + info.xyThumbBottom;
    SysRECT r = all;
    switch (part) {
    case ScrollPart::LeftArrow:
        r.right = all.left + arrow;
        break;
    case ScrollPart::RightArrow:
        r.left = all.right - arrow;
        break;
    case ScrollPart::PageLeft:
        r.left = all.left + arrow, r.right = thumbLeft;
        break;
    case ScrollPart::PageRight:
        r.left = thumbRight, r.right = all.right - arrow;
        break;
    case ScrollPart::Thumb:
        r.left = thumbLeft, r.right = thumbRight;
        break;
    }
    return InClient(window, r);
}

// The window menu ------------------------------------------------------------

std::vector<std::u16string> WaitForMenu() {
    if (!WaitFor([] { return ShownMenuWindow() != nullptr; }))
        return {};
    // The menu's window is not the menu: it is asked for the HMENU that holds the entries. An
    // empty list can mean that no menu showed in time.
    const auto menu = reinterpret_cast<HMENU>(::SendMessageW(ShownMenuWindow(), MN_GETHMENU, 0, 0));
    return menu ? MenuEntries(menu) : std::vector<std::u16string>{};
}

bool MenuShown() {
    return ShownMenuWindow() != nullptr;
}

void OpenWindowMenu(HWND window) {
    PressKey(window, KeyName::Space, kAlt);
}

void ChooseMenuEntry(const std::u16string& text) {
    const SysHWND shown = ShownMenuWindow();
    const auto menu =
        shown ? reinterpret_cast<HMENU>(::SendMessageW(shown, MN_GETHMENU, 0, 0)) : nullptr;
    if (!menu) {
        ADD_FAILURE() << "no menu shows to choose from";
        return;
    }
    const std::vector<std::u16string> entries = MenuEntries(menu);
    const auto wanted = std::find(entries.begin(), entries.end(), text);
    if (wanted == entries.end()) {
        ADD_FAILURE() << "the menu has no such entry";
        return;
    }
    // If two entries have the same text, the first is meant. For Open, a separator and Close,
    // Close is target 2: with nothing highlighted at first, one Down reaches 0, the next skips to
    // 2, and the third pass finds the highlight and presses Return.
    const int target = static_cast<int>(wanted - entries.begin());
    // Down moves the highlight one entry on, past separators; around once at most.
    for (std::size_t step = 0; step <= entries.size(); ++step) {
        if (::GetMenuState(menu, static_cast<UINT>(target), MF_BYPOSITION) & MF_HILITE) {
            TypeKey(VK_RETURN, false, kNoModifier);
            return;
        }
        TypeKey(VK_DOWN, false, kNoModifier);
    }
    ADD_FAILURE() << "the highlight never reached the entry";
}

void CloseMenu() {
    if (!MenuShown())
        return;
    ::EndMenu();
    if (!WaitFor([] { return !MenuShown(); }))
        ADD_FAILURE() << "the menu still shows after it was ended";
}

// Message boxes ----------------------------------------------------------------

std::unique_ptr<MessageBoxSeen> ReadMessageBox(HWND modal) {
    const SysHWND box = NativeWindow(modal);
    // The system's box: a dialog of the system's own, not one of the program's.
    if (!box || ClassOf(box) != L"#32770" ||
        reinterpret_cast<DLGPROC>(::GetWindowLongPtrW(box, DWLP_DLGPROC)) == DialogProcedure)
        return nullptr;
    auto seen = std::make_unique<MessageBoxSeen>();
    // Only a box with exactly one visible text is reported; with none or several the answer is
    // null.
    int texts = 0;
    std::vector<int> buttons;
    for (const SysHWND child : Children(box)) {
        if (!::IsWindowVisible(child))
            continue;
        if (IsTextStatic(child)) {
            seen->text = TextOf(child);
            ++texts;
        } else if (ClassOf(child) == L"Static" &&
                   (::GetWindowLongPtrW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
            const auto icon = reinterpret_cast<SysHICON>(::SendMessageW(child, STM_GETICON, 0, 0));
            // The system's icons are shared, so loading the warning icon again gives the same
            // handle and comparing handles is enough.
            seen->warningIcon = icon && icon == ::LoadIconW(nullptr, IDI_WARNING);
        } else if (ClassOf(child) == L"Button") {
            buttons.push_back(::GetDlgCtrlID(child));
        }
    }
    if (texts != 1)
        return nullptr;
    // The whole list is compared, so a second visible button, such as Cancel beside OK, makes this
    // false.
    seen->okOnly = buttons == std::vector<int>{IDOK};
    seen->owner = SeamWindow(::GetWindow(box, GW_OWNER));
    return seen;
}

// The pointer ------------------------------------------------------------------

bool PointerIsBusy() {
    CURSORINFO info{};
    info.cbSize = sizeof info;
    // The wait cursor is shared too, so its handle can be compared. A hidden pointer does not
    // count as busy.
    return ::GetCursorInfo(&info) && (info.flags & CURSOR_SHOWING) &&
           info.hCursor == ::LoadCursorW(nullptr, IDC_WAIT);
}

// Off screen -------------------------------------------------------------------

void TakeOffScreen(HWND window) {
    const SysHWND top = NativeWindow(window);
    ::ShowWindow(top, SW_MINIMIZE);
    if (!WaitFor([top] { return ::IsIconic(top) != FALSE; }))
        ADD_FAILURE() << "the window was not minimized";
}

void BringBackOnScreen(HWND window) {
    const SysHWND top = NativeWindow(window);
    ::ShowWindow(top, SW_RESTORE);
    if (!WaitFor([top] { return !::IsIconic(top) && ::IsWindowVisible(top); }))
        ADD_FAILURE() << "the window did not come back from minimized";
    // Restoring need not put the window in front. Activate does nothing if it already is, or if an
    // open modal window has disabled it.
    Activate(top);
}

bool SurfaceOnScreen(HWND window, int surfaceId) {
    const SysHWND surface = FindGLSurface(Control(window, surfaceId));
    // A minimized window keeps its visible style, and so do its children, so visibility alone
    // would still say yes; the minimized state is asked for separately.
    return surface && ::IsWindowVisible(surface) && !::IsIconic(NativeWindow(window));
}
