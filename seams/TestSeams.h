// The hooks the program offers its tests, in one place that only the layers
// which consult them and the tests reach: no caller of the product includes
// it, and the build gives it to no one else (tests/support/Seams.h sets each
// through a guard). Each setter answers the hook it replaces; an empty hook
// leaves the real behaviour.
#pragma once

#include "platform/FileDialog.h"
#include "platform/GLPlatform.h"
#include "platform/Resource.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The open dialog: while set, DoModal asks this instead of showing a dialog;
// no answer stands for Cancel.
using FileDialogAnswer = std::function<std::optional<std::u16string>(const CFileDialog::Request&)>;
FileDialogAnswer SetFileDialogAnswer(FileDialogAnswer answer);

// Messages: while set, they go to the recorder instead of the screen.
using MessageRecorder = std::function<void(std::u16string_view text)>;
MessageRecorder SetMessageRecorder(MessageRecorder recorder);

// Built-in resources: a look-up consulted before the built-in one. Answering
// true with empty bytes stands for a resource that is missing.
using ResourceOverride = bool (*)(std::string_view type, int id, ResourceBytes& out);
ResourceOverride SetResourceOverride(ResourceOverride hook);

// Entry points: sees every answer of wglGetProcAddress and may replace it, to
// stand for a driver that lacks an entry point or behaves differently.
using ProcAddressOverride = PROC (*)(const char* name, PROC found);
ProcAddressOverride SetProcAddressOverride(ProcAddressOverride hook);

// The upload's size checks: stands for a driver whose answers differ from
// this one's (a larger largest side, a proxy that refuses). Null: the driver's.
struct DriverSizeAnswers {
    int maxSide;
    // The width the proxy query reports: the size's own when it takes it, 0
    // when it refuses.
    int proxyWidth;
};
const DriverSizeAnswers* SetDriverSizeAnswers(const DriverSizeAnswers* answers);
