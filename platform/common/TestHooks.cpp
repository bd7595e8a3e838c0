/*
 * Keeps replaceable hooks for the file dialog's answer, a resource look-up and a procedure
 * address; each setter returns the previous hook, so a caller can put it back.
 */
#include "platform/common/TestHooks.h"
#include "seams/TestSeams.h"

#include "platform/MessageBox.h"

#include <utility>

namespace {

FileDialogAnswer& Answer() {
    static FileDialogAnswer answer;
    return answer;
}

ResourceOverride g_override = nullptr;
ProcAddressOverride g_procOverride = nullptr;

} // namespace

FileDialogAnswer SetFileDialogAnswer(FileDialogAnswer answer) {
    return std::exchange(Answer(), std::move(answer));
}

bool FileDialogAnswered(const CFileDialog::Request& request, std::u16string& path, int& result) {
    if (!Answer())
        return false;
    // An answer without a value means cancel: IDCANCEL and an empty path. A value that is an empty
    // string still gives IDOK.
    const std::optional<std::u16string> answer = Answer()(request);
    path = answer.value_or(std::u16string());
    result = answer ? IDOK : IDCANCEL;
    return true;
}

ResourceOverride SetResourceOverride(ResourceOverride hook) {
    return std::exchange(g_override, hook);
}

bool ResourceOverridden(std::string_view type, int id, ResourceBytes& out) {
    return g_override && g_override(type, id, out);
}

ProcAddressOverride SetProcAddressOverride(ProcAddressOverride hook) {
    return std::exchange(g_procOverride, hook);
}

// The hook is given the address found, and its result replaces it even when null.
PROC ProcAddressSeen(const char* name, PROC found) {
    return g_procOverride ? g_procOverride(name, found) : found;
}
