// Opaque handles that the platform layer hands to the rest of the program.
// They name layer-owned objects; nothing outside platform/ looks inside them.
#pragma once

struct PlatformWindow;
struct PlatformDC;
struct PlatformGLRC;
struct PlatformIcon;

using HWND = PlatformWindow*;
using HDC = PlatformDC*;
using HGLRC = PlatformGLRC*;
using HICON = PlatformIcon*;
