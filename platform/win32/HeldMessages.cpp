#include "platform/win32/SystemApi.h"

#include "platform/MessageBox.h"
#include "platform/common/MessageRoute.h"
#include "platform/win32/Win32State.h"

#include <utility>

namespace {

void Show(const std::vector<std::u16string>& texts) {
    for (const std::u16string& text : texts)
        AfxMessageBox(text);
}

void ShowWaiting() {
    if (Win32State* state = Win32State::Current())
        Show(std::exchange(state->messagesToShow, {}));
}

// A thread timer's message is dispatched by whichever loop runs, the modal
// dialog's among them, once the window the texts belong over has shown.
void CALLBACK ShowWhenTheLoopRuns(SysHWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    ShowWaiting();
}

} // namespace

void ShowHeldMessagesLater(std::vector<std::u16string> texts) {
    Win32State* state = Win32State::Current();
    // Nothing is held without an application object; this is for safety alone.
    if (!state) {
        Show(texts);
        return;
    }
    const bool timerSet = !state->messagesToShow.empty();
    for (std::u16string& text : texts)
        state->messagesToShow.push_back(std::move(text));
    // No timer to be had: they show now, rather than never.
    if (!timerSet && ::SetTimer(nullptr, 0, 0, ShowWhenTheLoopRuns) == 0)
        ShowWaiting();
}
