/*
 * Decides whether a message is held, handed to a recorder or left to the caller to show. Holding
 * is tested first, so the recorder is not called for a text that is held.
 */
#include "platform/common/MessageRoute.h"
#include "platform/common/PlatformState.h"
#include "seams/TestSeams.h"

#include "platform/HeldMessages.h"
#include "platform/MessageBox.h"

#include <utility>

namespace {

MessageRecorder& Recorder() {
    static MessageRecorder recorder;
    return recorder;
}

} // namespace

MessageRecorder SetMessageRecorder(MessageRecorder recorder) {
    return std::exchange(Recorder(), std::move(recorder));
}

// Without an application object nothing is held: a text shows at once.
bool RouteMessage(std::u16string_view text) {
    if (PlatformState* state = PlatformState::Current(); state && state->messageHolders > 0) {
        state->heldMessages.emplace_back(text);
        return true;
    }
    if (Recorder()) {
        Recorder()(text);
        return true;
    }
    return false;
}

CHeldMessages::CHeldMessages() {
    if (PlatformState* state = PlatformState::Current())
        ++state->messageHolders;
}

CHeldMessages::~CHeldMessages() {
    PlatformState* state = PlatformState::Current();
    // With two nested holders the count goes 2, 1, 0, and only the last step hands the texts over.
    // The zero test stops a holder made before any state existed from driving it negative.
    if (!state || state->messageHolders == 0 || --state->messageHolders > 0 ||
        state->heldMessages.empty())
        return;
    ShowHeldMessagesLater(std::exchange(state->heldMessages, {}));
}
