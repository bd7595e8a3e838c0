// What the check must refuse: window-system headers that every target finds
// in the compiler's own folders.
#include <EGL/egl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <xcb/xcb.h>
