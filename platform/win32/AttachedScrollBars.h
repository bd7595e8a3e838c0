// Layer-internal: the CScrollBar attached to a scroll bar control, so that the
// control's reports reach the owner with the object that stands for it.
#pragma once

#include "platform/win32/SystemApi.h"

class CScrollBar;

CScrollBar* AttachedScrollBar(SysHWND control);
