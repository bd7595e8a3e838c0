#include "platform/win32/SystemCalls.h"
#include "platform/win32/Win32Handles.h"
#include "platform/win32/Win32State.h"

#include "platform/Icon.h"

#include <memory>

namespace {
// The system's loader picks the image of the group that fits each size and the
// screen's depth best, and owns it for the process (shared icons are never freed).
SysHICON LoadGroupImage(int resourceId, int side) {
    return static_cast<SysHICON>(::LoadImageW(ProgramModule(), MAKEINTRESOURCEW(resourceId),
                                              IMAGE_ICON, side, side, LR_SHARED));
}
} // namespace

HICON LoadAppIcon(int resourceId) {
    Win32State* state = Win32State::Current();
    if (!state)
        return nullptr;
    if (auto found = state->icons.find(resourceId); found != state->icons.end())
        return found->second.get();

    auto icon = std::make_unique<PlatformIcon>();
    icon->big = LoadGroupImage(resourceId, win32::SystemMetric(SM_CXICON));
    icon->small = LoadGroupImage(resourceId, win32::SystemMetric(SM_CXSMICON));
    if (!icon->big && !icon->small)
        return nullptr;
    if (!icon->big)
        icon->big = icon->small;
    if (!icon->small)
        icon->small = icon->big;
    return state->icons.emplace(resourceId, std::move(icon)).first->second.get();
}

int GetSystemMetrics(int index) {
    return index == SM_CXICON || index == SM_CYICON ? win32::SystemMetric(index) : 0;
}
