// Layer-internal: what the Win32 implementation keeps for the run, beside
// what every implementation keeps (platform/common/PlatformState.h), owned by
// the application object. It is made empty, before the system is asked
// anything; each member fills when it is first needed.
#pragma once

#include "platform/win32/SystemApi.h"

#include "platform/common/PlatformState.h"
#include "platform/win32/Win32Handles.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CScrollBar;

struct Win32State : PlatformState {
    Win32State() = default;
    // The drawing surfaces' window class is the run's: it is unregistered here.
    ~Win32State() override;
    Win32State(const Win32State&) = delete;
    Win32State& operator=(const Win32State&) = delete;

    // The running application's; null while there is none.
    static Win32State* Current() { return static_cast<Win32State*>(PlatformState::Current()); }

    // The devices GetDC handed out, until ReleaseDC gives each back.
    std::map<PlatformDC*, std::unique_ptr<PlatformDC>> devices;
    // The drawing surfaces' window class, once registered.
    ATOM surfaceClass = 0;
    // Each surface kept over its control from outside, with that control.
    std::map<SysHWND, SysHWND> ownedSurfaces;
    // The icon groups loaded, by identifier. Their images are the system's
    // shared ones, which are never destroyed.
    std::map<int, std::unique_ptr<PlatformIcon>> icons;
    // The object attached to each scroll bar control.
    std::map<SysHWND, CScrollBar*> attachedBars;
    // The pointer each living CWaitCursor replaced, the newest last.
    std::vector<HCURSOR> replacedCursors;
    // The held texts let go, until the loop runs to show them.
    std::vector<std::u16string> messagesToShow;
};
