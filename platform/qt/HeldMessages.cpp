#include "platform/HeldMessages.h"

#include "platform/MessageBox.h"
#include "platform/qt/HeldMessages.h"

#include <QApplication>
#include <QTimer>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Held {
    int holders = 0;
    std::vector<std::u16string> texts;
};

Held& Messages() {
    static Held held;
    return held;
}

} // namespace

bool HoldMessage(std::u16string_view text) {
    if (Messages().holders == 0)
        return false;
    Messages().texts.emplace_back(text);
    return true;
}

CHeldMessages::CHeldMessages() {
    ++Messages().holders;
}

CHeldMessages::~CHeldMessages() {
    if (--Messages().holders > 0 || Messages().texts.empty())
        return;
    // Queued: the window they belong over shows when the loop starts.
    QTimer::singleShot(0, qApp, [texts = std::exchange(Messages().texts, {})] {
        for (const std::u16string& text : texts)
            AfxMessageBox(text);
    });
}
