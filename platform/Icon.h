// Icons from the program's icon resources; each lives as long as the
// application object.
//
// Contract: LoadAppIcon answers the icon group resource with that identifier,
// every size of it, loaded once; null when there is none, none of its images
// can be read, or there is no application object. GetSystemMetrics answers
// the icon's side in pixels for SM_CXICON and SM_CYICON, 0 for anything else.
//
// Less than the Windows originals: LoadAppIcon reads the program's own icon
// groups only (no instance, no system icons); GetSystemMetrics knows the two
// icon metrics alone.
#pragma once

#include "platform/Handles.h"

HICON LoadAppIcon(int resourceId);

constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
int GetSystemMetrics(int index);
