// Runs a script from inside a modal loop of this thread (a dialog's, or the
// system's open dialog's) once the window it waits for is there, and sends
// real keyboard input as a person types; every wait is for a condition,
// bounded, with the messages pumped meanwhile.
#pragma once

#include "platform/win32/SystemApi.h"

#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

constexpr int kModalWaitBoundMs = 20000;

// As a dialog's modal loop does, so that its keys (Enter, Escape, Tab) work
// while a script waits inside it.
inline bool PumpUntil(const std::function<bool()>& done, int boundMs = kModalWaitBoundMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(boundMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            const SysHWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
            if (root && ::IsDialogMessageW(root, &message))
                continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

// The visible top-level windows of this thread that pick chooses.
inline std::vector<SysHWND> ThreadWindows(const std::function<bool(SysHWND)>& pick) {
    struct Search {
        const std::function<bool(SysHWND)>* pick;
        std::vector<SysHWND> found;
    } search{&pick, {}};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](SysHWND window, LPARAM data) -> BOOL {
            auto& s = *reinterpret_cast<Search*>(data);
            if (::IsWindowVisible(window) && (*s.pick)(window))
                s.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The titles of what this thread shows, for a failure to say.
inline std::string ShownTitles() {
    std::string titles;
    for (SysHWND window : ThreadWindows([](SysHWND) { return true; })) {
        wchar_t title[128] = {};
        ::GetWindowTextW(window, title, 128);
        titles += " \"";
        for (const wchar_t* c = title; *c; ++c)
            titles += static_cast<char>(*c);
        titles += "\"";
    }
    return titles;
}

// Every dialog and message box this thread shows, cancelled.
inline bool CancelThreadDialogs() {
    const auto dialog = [](SysHWND w) {
        wchar_t name[16] = {};
        ::GetClassNameW(w, name, 16);
        return std::wstring_view(name) == L"#32770";
    };
    return PumpUntil([&] {
        const std::vector<SysHWND> left = ThreadWindows(dialog);
        for (SysHWND w : left)
            ::PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
        return left.empty();
    });
}

// Once a window that pick chooses shows, script runs on it from inside the
// loop that run (usually a DoModal) enters; whatever dialog of the thread is
// still shown afterwards is cancelled, so that a failed check never hangs,
// nor a script held under a window it opened (a message box's own loop),
// which the same timer cancels from inside that loop once the bound is past.
template <typename Run>
auto WhenShown(const std::function<bool(SysHWND)>& pick, const std::function<void(SysHWND)>& script,
               Run run) {
    static const std::function<bool(SysHWND)>* s_pick;
    static const std::function<void(SysHWND)>* s_script;
    static bool s_ran;
    static std::chrono::steady_clock::time_point s_giveUp;
    s_pick = &pick;
    s_script = &script;
    s_ran = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, [](SysHWND, UINT, UINT_PTR id, DWORD) {
        if (s_ran) {
            if (std::chrono::steady_clock::now() < s_giveUp)
                return;
            ADD_FAILURE() << "the script was held past its bound; shown:" << ShownTitles();
            s_giveUp = std::chrono::steady_clock::time_point::max();
            for (SysHWND w : ThreadWindows([](SysHWND) { return true; }))
                ::PostMessageW(w, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        const std::vector<SysHWND> shown = ThreadWindows(*s_pick);
        if (shown.empty())
            return;
        s_ran = true;
        s_giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kModalWaitBoundMs);
        (*s_script)(shown.front());
        ::KillTimer(nullptr, id);
        CancelThreadDialogs();
    });
    auto result = run();
    if (!s_ran) {
        ::KillTimer(nullptr, timer);
        ADD_FAILURE() << "the awaited window never showed";
    }
    return result;
}

// Real key strokes, as the system queues a person's: characters as typed,
// and keys by their virtual-key code, with the modifiers held around them.
inline void TypeText(std::wstring_view text) {
    std::vector<INPUT> strokes;
    for (const wchar_t c : text)
        for (const DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
            INPUT stroke{};
            stroke.type = INPUT_KEYBOARD;
            stroke.ki.wScan = c;
            stroke.ki.dwFlags = KEYEVENTF_UNICODE | up;
            strokes.push_back(stroke);
        }
    ::SendInput(static_cast<UINT>(strokes.size()), strokes.data(), sizeof(INPUT));
}

inline void PressKey(WORD key, std::initializer_list<WORD> held = {}) {
    std::vector<INPUT> strokes;
    const auto stroke = [&](WORD vk, bool up) {
        INPUT s{};
        s.type = INPUT_KEYBOARD;
        s.ki.wVk = vk;
        s.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        strokes.push_back(s);
    };
    for (const WORD h : held)
        stroke(h, false);
    stroke(key, false);
    stroke(key, true);
    for (const WORD h : held)
        stroke(h, true);
    ::SendInput(static_cast<UINT>(strokes.size()), strokes.data(), sizeof(INPUT));
}
