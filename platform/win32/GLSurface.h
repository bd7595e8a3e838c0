// Layer-internal: the window GL draws in, filling a control, with a device
// context of its own that keeps the pixel format.
//
// On Windows it is a child window of the control. Wine 8 renders a child
// window's GL offscreen (under a hidden 1x1 parent) and its copy back never
// reaches the screen, so under Wine the surface is a borderless window owned
// by the dialog instead, kept over the control as the dialog moves, shows,
// hides and is minimized; the pointer passes through it to the control, and
// files dropped on it go to the dialog.
#pragma once

#include "platform/win32/SystemApi.h"

SysHWND CreateGLSurface(SysHWND control);
void DestroyGLSurface(SysHWND surface);
// The surface made for the control; null for none.
SysHWND FindGLSurface(SysHWND control);
// After the top-level window moved, showed, hid or changed size.
void PlaceGLSurfaces(SysHWND topLevel);
