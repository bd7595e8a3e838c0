// Layer-internal: what the Qt implementation keeps for the run, beside what
// every implementation keeps (platform/common/PlatformState.h), owned by the
// application object. It is made empty, before the toolkit exists; each
// member fills when it is first needed.
#pragma once

#include "platform/common/PlatformState.h"
#include "platform/qt/QtHandles.h"

#include <xcb/xcb.h>

#include <map>
#include <memory>

struct QtState : PlatformState {
    // The running application's; null while there is none.
    static QtState* Current() { return static_cast<QtState*>(PlatformState::Current()); }

    // The icon groups loaded, by identifier.
    std::map<int, std::unique_ptr<PlatformIcon>> icons;
    // The window manager's hints atom, as interned on that connection.
    xcb_connection_t* hintsConnection = nullptr;
    xcb_atom_t hintsAtom = XCB_ATOM_NONE;
};
