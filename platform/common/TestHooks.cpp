#include "platform/common/TestHooks.h"

#include <utility>

namespace {

FileDialogAnswer& Answer() {
    static FileDialogAnswer answer;
    return answer;
}

ResourceOverride g_override = nullptr;

} // namespace

FileDialogAnswer SetFileDialogAnswer(FileDialogAnswer answer) {
    return std::exchange(Answer(), std::move(answer));
}

const FileDialogAnswer& FileDialogTestAnswer() {
    return Answer();
}

ResourceOverride SetResourceOverride(ResourceOverride hook) {
    return std::exchange(g_override, hook);
}

bool ResourceOverridden(std::string_view type, int id, ResourceBytes& out) {
    return g_override && g_override(type, id, out);
}
