// Real input on Win32: the system's own queue of mouse and key events
// (SendInput, which Wine delivers as it delivers a person's), and files
// dropped as a file manager drops them.
#include "platform/win32/SystemApi.h"

#include "support/win32/Win32DialogDriver.h"

#include "platform/win32/SystemCalls.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kAbsoluteUnits = 65536;
// A virtual key the system leaves unassigned.
constexpr WORD kMaskKey = 0xE8;

void Send(std::vector<INPUT> inputs) {
    if (inputs.empty())
        return;
    const UINT sent = ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    if (sent != inputs.size())
        ADD_FAILURE() << "the system took " << sent << " of " << inputs.size() << " input events";
}

INPUT KeyEvent(WORD key, bool up, bool extended = false) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

std::vector<WORD> ModifierKeys(unsigned modifiers) {
    std::vector<WORD> keys;
    if (modifiers & kShift)
        keys.push_back(VK_SHIFT);
    if (modifiers & kControl)
        keys.push_back(VK_CONTROL);
    if (modifiers & kAlt)
        keys.push_back(VK_MENU);
    return keys;
}

void Modifiers(std::vector<INPUT>& inputs, unsigned modifiers, bool up) {
    for (const WORD key : ModifierKeys(modifiers))
        inputs.push_back(KeyEvent(key, up));
}

SysPOINT OnScreen(HWND window, POINT at) {
    SysPOINT p{at.x, at.y};
    ::ClientToScreen(NativeWindow(window), &p);
    return p;
}

// Absolute coordinates reach the whole primary screen in 65536 steps a side;
// the system truncates, so each pixel's first step is taken.
INPUT MouseAt(SysPOINT p, DWORD flags = 0, DWORD data = 0) {
    const int width = win32::SystemMetric(SM_CXSCREEN), height = win32::SystemMetric(SM_CYSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dx =
        static_cast<LONG>((static_cast<long long>(p.x) * kAbsoluteUnits + width - 1) / width);
    input.mi.dy =
        static_cast<LONG>((static_cast<long long>(p.y) * kAbsoluteUnits + height - 1) / height);
    input.mi.dwFlags = MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags;
    input.mi.mouseData = data;
    return input;
}

DWORD ButtonFlag(Mouse button, bool up) {
    switch (button) {
    case Mouse::Left:
        return up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
    case Mouse::Middle:
        return up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN;
    case Mouse::Right:
        return up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
    }
    return 0;
}

// The key, and whether it is one of the keyboard's extended keys.
std::pair<WORD, bool> VirtualKey(KeyName key) {
    switch (key) {
    case KeyName::Escape:
        return {VK_ESCAPE, false};
    case KeyName::Return:
        return {VK_RETURN, false};
    case KeyName::KeypadEnter:
        return {VK_RETURN, true};
    case KeyName::Tab:
        return {VK_TAB, false};
    case KeyName::Space:
        return {VK_SPACE, false};
    case KeyName::Menu:
        return {VK_APPS, true};
    case KeyName::F10:
        return {VK_F10, false};
    case KeyName::A:
        return {'A', false};
    }
    return {0, false};
}

} // namespace

void TypeKey(WORD vk, bool extended, unsigned modifiers) {
    std::vector<INPUT> inputs;
    Modifiers(inputs, modifiers, false);
    inputs.push_back(KeyEvent(vk, false, extended));
    inputs.push_back(KeyEvent(vk, true, extended));
    Modifiers(inputs, modifiers, true);
    Send(inputs);
    SettleInput();
}

void TypeCharacters(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (const wchar_t c : text)
        for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT input{};
            input.type = INPUT_KEYBOARD;
            input.ki.wScan = c;
            input.ki.dwFlags = KEYEVENTF_UNICODE | up;
            inputs.push_back(input);
        }
    Send(inputs);
    SettleInput();
}

namespace {

void Key(KeyName key, unsigned modifiers) {
    const auto [vk, extended] = VirtualKey(key);
    TypeKey(vk, extended, modifiers);
}

void MouseButton(HWND window, POINT at, Mouse button, unsigned modifiers, bool down, bool up) {
    const SysPOINT p = OnScreen(window, at);
    std::vector<INPUT> inputs{MouseAt(p)};
    Modifiers(inputs, modifiers, false);
    if (down)
        inputs.push_back(MouseAt(p, ButtonFlag(button, false)));
    if (up)
        inputs.push_back(MouseAt(p, ButtonFlag(button, true)));
    // Alt pressed and released with no key between opens the window menu;
    // held for a click it must not, so a key no keyboard has comes between.
    if (modifiers & kAlt) {
        inputs.push_back(KeyEvent(kMaskKey, false));
        inputs.push_back(KeyEvent(kMaskKey, true));
    }
    Modifiers(inputs, modifiers, true);
    Send(inputs);
    SettleInput();
}

// Where a file manager's drop lands: the topmost window at the point, as
// the screen stacks them, its innermost child there, and from that up the
// first that takes dropped files.
SysHWND DropTarget(SysPOINT screen) {
    SysHWND top = ::GetTopWindow(nullptr);
    for (; top; top = ::GetWindow(top, GW_HWNDNEXT)) {
        SysRECT r{};
        if (::IsWindowVisible(top) && ::GetWindowRect(top, &r) && ::PtInRect(&r, screen))
            break;
    }
    SysHWND inner = top;
    while (inner) {
        SysPOINT p = screen;
        ::ScreenToClient(inner, &p);
        const SysHWND child =
            ::ChildWindowFromPointEx(inner, p, CWP_SKIPINVISIBLE | CWP_SKIPDISABLED);
        if (!child || child == inner)
            break;
        inner = child;
    }
    for (SysHWND w = inner; w;
         w = (::GetWindowLongPtrW(w, GWL_STYLE) & WS_CHILD) ? ::GetParent(w) : nullptr)
        if (::GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)
            return w;
    return nullptr;
}

} // namespace

void Press(HWND window, POINT at, Mouse button, unsigned modifiers) {
    MouseButton(window, at, button, modifiers, true, false);
}

void MoveTo(HWND window, POINT at) {
    Send({MouseAt(OnScreen(window, at))});
    SettleInput();
}

void Release(HWND window, POINT at, Mouse button) {
    MouseButton(window, at, button, kNoModifier, false, true);
}

void Click(HWND window, POINT at, Mouse button, unsigned modifiers) {
    MouseButton(window, at, button, modifiers, true, true);
}

void ClickControl(HWND window, int id, Mouse button) {
    Click(window, Centre(ControlRect(window, id)), button);
}

void Wheel(HWND window, POINT at, int notches) {
    const SysPOINT p = OnScreen(window, at);
    Send({MouseAt(p), MouseAt(p, MOUSEEVENTF_WHEEL, static_cast<DWORD>(notches * WHEEL_DELTA))});
    SettleInput();
}

void PressKey(HWND window, KeyName key, unsigned modifiers) {
    Activate(NativeWindow(window));
    Key(key, modifiers);
}

void DragThumbTo(HWND window, int barId, int windowX) {
    const POINT from = Centre(ScrollPartRect(window, barId, ScrollPart::Thumb));
    // The bar puts its thumb back where the drag began once the pointer
    // leaves its reach: a person reaching an end stays over the bar.
    const RECT bar = ControlRect(window, barId);
    windowX = std::clamp(windowX, static_cast<int>(bar.left), static_cast<int>(bar.right) - 1);
    Press(window, from);
    MoveTo(window, {(from.x + windowX) / 2, from.y});
    MoveTo(window, {windowX, from.y});
    Release(window, {windowX, from.y});
}

void PressKeyInMenu(KeyName key) {
    // The menu's own loop reads the thread's keys, whichever window has the focus.
    Key(key, kNoModifier);
}

void DropFiles(HWND window, POINT at, const std::vector<std::u16string>& files) {
    const SysPOINT screen = OnScreen(window, at);
    const SysHWND target = DropTarget(screen);
    if (!target) {
        ADD_FAILURE() << "no window that takes dropped files at (" << at.x << ", " << at.y << ")";
        return;
    }
    // The names one after the other, each ended, and the list ended once more.
    std::size_t units = 1;
    for (const std::u16string& file : files)
        units += file.size() + 1;
    const HGLOBAL drop =
        ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DROPFILES) + units * sizeof(wchar_t));
    auto* header = drop ? static_cast<DROPFILES*>(::GlobalLock(drop)) : nullptr;
    if (!header) {
        ADD_FAILURE() << "no memory for a drop";
        return;
    }
    header->pFiles = sizeof(DROPFILES);
    SysPOINT inTarget = screen;
    ::ScreenToClient(target, &inTarget);
    header->pt = inTarget;
    header->fNC = FALSE;
    header->fWide = TRUE;
    auto* names = reinterpret_cast<char16_t*>(header + 1);
    for (const std::u16string& file : files) {
        std::memcpy(names, file.data(), file.size() * sizeof(char16_t));
        names += file.size() + 1;
    }
    ::GlobalUnlock(drop);
    // The receiver frees it.
    if (!::PostMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(drop), 0)) {
        ::GlobalFree(drop);
        ADD_FAILURE() << "the drop could not be posted";
        return;
    }
    SettleInput();
}
