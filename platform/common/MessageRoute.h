// Layer-internal: where a message goes before any box is shown, the same for
// every implementation of the seam.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// True when the text was taken: held for later, or handed to a test's recorder.
bool RouteMessage(std::u16string_view text);

// Each implementation's own: shows the held texts, in their order, once its
// event loop runs.
void ShowHeldMessagesLater(std::vector<std::u16string> texts);
