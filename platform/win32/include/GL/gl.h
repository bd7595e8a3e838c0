// GL/gl.h for the shared code as Mesa's gives it: OpenGL 1.1 with the names of
// later versions (GL_BGR), and without the system's windows.h, whose names
// (HWND, RECT, IDOK, ...) the seam takes for its own types.
#pragma once

#ifndef WINAPI
#define WINAPI __stdcall
#endif
#ifndef APIENTRY
#define APIENTRY WINAPI
#endif
#ifndef WINGDIAPI
#define WINGDIAPI __declspec(dllimport)
#endif
#ifndef GLAPIENTRY
#define GLAPIENTRY APIENTRY
#endif

#include_next <GL/gl.h>
#include <GL/glext.h>
