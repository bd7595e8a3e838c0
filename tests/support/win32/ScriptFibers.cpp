// The scripts' fibers and the thread timer that resumes them, and the waits.
#include "platform/win32/SystemApi.h"

#include "support/win32/Win32DialogDriver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

struct ScriptRun {
    ScriptWindow window;
    std::function<void(HWND)> script;
    ScriptLeftOpen leftOpen;
    bool endsWithTheTest = false;
    SysHWND shown = nullptr;
    SysHWND seen = nullptr;
    void* fiber = nullptr;
    void* resumer = nullptr;
    bool started = false, running = false, ended = false, closed = false;

    ~ScriptRun() {
        if (fiber)
            ::DeleteFiber(fiber);
    }
};

namespace {

// The system's shortest timer period.
constexpr UINT kTickMs = 10;
// Room for a script's frames and the pictures it compares.
constexpr SIZE_T kFiberStackBytes = 8 << 20;

std::vector<std::unique_ptr<ScriptRun>>& Runs() {
    static std::vector<std::unique_ptr<ScriptRun>> runs;
    return runs;
}
ScriptRun* g_current = nullptr;
// The thread's own fiber, where no script runs.
void* g_threadFiber = nullptr;
UINT_PTR g_timer = 0;

void WINAPI ScriptFiber(void* data) {
    auto* run = static_cast<ScriptRun*>(data);
    run->script(SeamWindow(run->shown));
    run->ended = true;
    // A fiber never returns: that would end the thread.
    ::SwitchToFiber(run->resumer);
}

void Resume(ScriptRun& run) {
    ScriptRun* outer = g_current;
    run.resumer = g_current ? g_current->fiber : g_threadFiber;
    run.running = true;
    g_current = &run;
    ::SwitchToFiber(run.fiber);
    g_current = outer;
    run.running = false;
}

bool Alive(const ScriptRun* run) {
    return std::any_of(Runs().begin(), Runs().end(),
                       [run](const auto& r) { return r.get() == run; });
}

void CALLBACK Tick(SysHWND, UINT, UINT_PTR, DWORD) {
    std::vector<ScriptRun*> runs;
    for (const auto& run : Runs())
        runs.push_back(run.get());
    for (ScriptRun* run : runs) {
        // A script resumed from this tick may have ended and forgotten others.
        if (!Alive(run) || run->running || run->closed)
            continue;
        if (run->ended) {
            run->closed = true;
            if (run->leftOpen && run->shown && ::IsWindow(run->shown))
                run->leftOpen(run->shown);
            continue;
        }
        if (!run->started) {
            // Shown at one tick and still at the next: a dialog's loop shows
            // its window again when it first runs out of messages, which
            // would undo a script's first change to it.
            const SysHWND shown = run->window();
            const bool settled = shown && shown == run->seen;
            run->seen = shown;
            if (!settled)
                continue;
            run->shown = shown;
            run->started = true;
            run->fiber =
                ::CreateFiberEx(0, kFiberStackBytes, FIBER_FLAG_FLOAT_SWITCH, ScriptFiber, run);
            if (!run->fiber) {
                ADD_FAILURE() << "no fiber for a script (error " << ::GetLastError() << ")";
                run->ended = run->closed = true;
                continue;
            }
        }
        Resume(*run);
    }
}

void PumpMessages(DWORD waitMs) {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            ::PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        // As a dialog's own loop does: its keys (Tab, Enter, Escape, access
        // keys) are the dialog manager's.
        const SysHWND top = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
        if (top && ClassOf(top) == L"#32770" && ::IsDialogMessageW(top, &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    ::MsgWaitForMultipleObjectsEx(0, nullptr, waitMs, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

bool StartedNotEnded() {
    return std::any_of(Runs().begin(), Runs().end(),
                       [](const auto& r) { return r->started && !r->closed; });
}

} // namespace

ScriptRun* ScheduleScript(ScriptWindow window, std::function<void(HWND)> script,
                          ScriptLeftOpen leftOpen, bool endsWithTheTest) {
    if (!g_threadFiber)
        g_threadFiber = ::ConvertThreadToFiber(nullptr);
    auto run = std::make_unique<ScriptRun>();
    run->window = std::move(window);
    run->script = std::move(script);
    run->leftOpen = std::move(leftOpen);
    run->endsWithTheTest = endsWithTheTest;
    ScriptRun* scheduled = run.get();
    Runs().push_back(std::move(run));
    if (!g_timer)
        g_timer = ::SetTimer(nullptr, 0, kTickMs, Tick);
    return scheduled;
}

void FinishScript(ScriptRun* run) {
    // The dialog's loop has ended: this loop resumes what still waits.
    while (Alive(run) && (run->started && !run->closed))
        LetTheLoopRun();
    while (StartedNotEnded() && !g_current)
        LetTheLoopRun();
    auto& runs = Runs();
    runs.erase(
        std::remove_if(runs.begin(), runs.end(), [run](const auto& r) { return r.get() == run; }),
        runs.end());
    if (runs.empty() && g_timer) {
        ::KillTimer(nullptr, g_timer);
        g_timer = 0;
    }
}

bool WindowHeldByScript(SysHWND window) {
    return std::any_of(Runs().begin(), Runs().end(), [window](const auto& r) {
        return r->started && !r->closed && r->shown == window;
    });
}

void EndScriptsOfTheTest() {
    auto& runs = Runs();
    for (const auto& run : runs)
        if (run->endsWithTheTest && run->started && !run->ended)
            std::fprintf(stderr, "A script on a modal window was still running when its test "
                                 "ended; it is stopped.\n");
    runs.erase(std::remove_if(runs.begin(), runs.end(),
                              [](const auto& r) { return r->endsWithTheTest && !r->running; }),
               runs.end());
    if (runs.empty() && g_timer) {
        ::KillTimer(nullptr, g_timer);
        g_timer = 0;
    }
}

void LetTheLoopRun() {
    if (g_current)
        ::SwitchToFiber(g_current->resumer);
    else
        PumpMessages(kTickMs);
}

void SettleInput() {
    // Timer ticks come only when nothing else waits in the queue: once
    // resumed, the loop has taken what was sent before.
    LetTheLoopRun();
    WaitFor([] { return HIWORD(::GetQueueStatus(QS_INPUT | QS_POSTMESSAGE)) == 0; });
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return condition();
        LetTheLoopRun();
    }
    return true;
}

void Pump(int ms) {
    WaitFor([] { return false; }, ms);
}

void ModalPollsEndWithTheTest::OnTestEnd(const ::testing::TestInfo&) {
    EndScriptsOfTheTest();
}
