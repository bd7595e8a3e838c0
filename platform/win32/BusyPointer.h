// Layer-internal: whether a CWaitCursor lives, so that the windows keep the busy
// pointer when the pointer moves over them (WM_SETCURSOR) until it goes.
#pragma once

bool PointerBusy();
