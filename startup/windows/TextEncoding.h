// The Windows start-up's text between the system's wide characters and the
// UTF-8 of the lines both systems share.
#pragma once

#include "platform/win32/SystemApi.h"

#include <string>
#include <string_view>

std::string Utf8(std::wstring_view text);
// Text in a code page (UTF-8, or the system's narrow one) as wide characters.
std::wstring Widened(std::string_view text, UINT codePage = CP_UTF8);
