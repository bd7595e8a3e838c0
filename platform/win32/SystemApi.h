// Layer-internal: the system's declarations, under names that do not meet the
// seam's. The seam takes the system's own names (HWND, RECT, IDOK, SendMessage,
// ...) for its own types and calls, so the system's handle and record types
// are renamed Sys... here, and its macros that spell a seam name are dropped;
// the seam's constants have the same values. Include it before anything else.
#pragma once

#define HWND SysHWND
#define HDC SysHDC
#define HGLRC SysHGLRC
#define HICON SysHICON
#define RECT SysRECT
#define POINT SysPOINT
#define PROC SysPROC
#define PIXELFORMATDESCRIPTOR SysPIXELFORMATDESCRIPTOR
// The seam declares these three with the system's own parameters; the
// system's are reached through SystemCalls.h.
#define ExitProcess SysExitProcess_Shadowed
#define GetSystemMetrics SysGetSystemMetrics_Shadowed
#define wglGetProcAddress SysWglGetProcAddress_Shadowed

#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
// After windows.h, which they build on.
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#undef HWND
#undef HDC
#undef HGLRC
#undef HICON
#undef RECT
#undef POINT
#undef PROC
#undef PIXELFORMATDESCRIPTOR
#undef ExitProcess
#undef GetSystemMetrics
#undef wglGetProcAddress

#undef IDOK
#undef IDCANCEL
#undef SC_CLOSE
#undef WM_ICONERASEBKGND
#undef MF_STRING
#undef MF_SEPARATOR
#undef SB_LINELEFT
#undef SB_LINERIGHT
#undef SB_PAGELEFT
#undef SB_PAGERIGHT
#undef SB_THUMBPOSITION
#undef SB_THUMBTRACK
#undef SB_LEFT
#undef SB_RIGHT
#undef SB_ENDSCROLL
#undef PFD_DOUBLEBUFFER
#undef PFD_DRAW_TO_WINDOW
#undef PFD_SUPPORT_OPENGL
#undef PFD_TYPE_RGBA
#undef OFN_OVERWRITEPROMPT
#undef OFN_HIDEREADONLY
#undef SM_CXICON
#undef SM_CYICON
#undef RT_BITMAP
#undef RT_DIALOG
#undef RT_GROUP_ICON
#undef RT_STRING
#undef SendMessage
#undef AppendMenu
#undef FindResource
#undef LoadIcon
#undef DrawIcon
