#include "platform/win32/SystemApi.h"

#include "platform/MessageBox.h"
#include "platform/common/MessageRoute.h"

#include <utility>

namespace {

std::vector<std::u16string>& Waiting() {
    static std::vector<std::u16string> texts;
    return texts;
}

void ShowWaiting() {
    for (const std::u16string& text : std::exchange(Waiting(), {}))
        AfxMessageBox(text);
}

// A thread timer's message is dispatched by whichever loop runs, the modal
// dialog's among them, once the window the texts belong over has shown.
void CALLBACK ShowWhenTheLoopRuns(SysHWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    ShowWaiting();
}

} // namespace

void ShowHeldMessagesLater(std::vector<std::u16string> texts) {
    const bool timerSet = !Waiting().empty();
    for (std::u16string& text : texts)
        Waiting().push_back(std::move(text));
    // No timer to be had: they show now, rather than never.
    if (!timerSet && ::SetTimer(nullptr, 0, 0, ShowWhenTheLoopRuns) == 0)
        ShowWaiting();
}
