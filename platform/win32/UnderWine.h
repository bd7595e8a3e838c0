// Layer-internal: whether the system is Wine, whose own windows and dialogs
// differ from Windows' where the layer has to work around them.
#pragma once

#include "platform/win32/SystemApi.h"

inline bool UnderWine() {
    static const bool wine =
        ::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine;
}
