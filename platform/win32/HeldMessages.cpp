#include "platform/win32/SystemApi.h"

#include "platform/HeldMessages.h"
#include "platform/MessageBox.h"
#include "platform/win32/HeldMessages.h"

#include <string>
#include <utility>
#include <vector>

namespace {

struct Held {
    int holders = 0;
    std::vector<std::u16string> texts;
    UINT_PTR timer = 0;
};

Held& Messages() {
    static Held held;
    return held;
}

// A thread timer's message is dispatched by whichever loop runs, the modal
// dialog's among them, once the window it belongs over has shown.
void CALLBACK ShowHeld(SysHWND, UINT, UINT_PTR timer, DWORD) {
    ::KillTimer(nullptr, timer);
    Messages().timer = 0;
    for (const std::u16string& text : std::exchange(Messages().texts, {}))
        AfxMessageBox(text);
}

} // namespace

bool HoldMessage(std::u16string_view text) {
    if (Messages().holders == 0 && Messages().timer == 0)
        return false;
    Messages().texts.emplace_back(text);
    return true;
}

CHeldMessages::CHeldMessages() {
    ++Messages().holders;
}

CHeldMessages::~CHeldMessages() {
    if (--Messages().holders > 0 || Messages().texts.empty() || Messages().timer != 0)
        return;
    Messages().timer = ::SetTimer(nullptr, 0, 0, ShowHeld);
    // No timer to be had: they show now, rather than never.
    if (Messages().timer == 0)
        for (const std::u16string& text : std::exchange(Messages().texts, {}))
            AfxMessageBox(text);
}
