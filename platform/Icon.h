// Icons from the program's icon resources; each lives as long as the process.
#pragma once

#include "platform/Handles.h"

HICON LoadAppIcon(int resourceId);

constexpr int SM_CXICON = 11;
constexpr int SM_CYICON = 12;
int GetSystemMetrics(int index);
