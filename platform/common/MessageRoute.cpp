#include "platform/common/MessageRoute.h"
#include "seams/TestSeams.h"

#include "platform/HeldMessages.h"
#include "platform/MessageBox.h"

#include <utility>

namespace {

MessageRecorder& Recorder() {
    static MessageRecorder recorder;
    return recorder;
}

struct Held {
    int holders = 0;
    std::vector<std::u16string> texts;
};

Held& Messages() {
    static Held held;
    return held;
}

} // namespace

MessageRecorder SetMessageRecorder(MessageRecorder recorder) {
    return std::exchange(Recorder(), std::move(recorder));
}

bool RouteMessage(std::u16string_view text) {
    if (Messages().holders > 0) {
        Messages().texts.emplace_back(text);
        return true;
    }
    if (Recorder()) {
        Recorder()(text);
        return true;
    }
    return false;
}

CHeldMessages::CHeldMessages() {
    ++Messages().holders;
}

CHeldMessages::~CHeldMessages() {
    if (--Messages().holders > 0 || Messages().texts.empty())
        return;
    ShowHeldMessagesLater(std::exchange(Messages().texts, {}));
}
