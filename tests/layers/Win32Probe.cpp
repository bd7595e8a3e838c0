// What the check of a Windows build must refuse: Win32 headers, which every
// target finds in the compiler's own folders.
#include <commdlg.h>
#include <shellapi.h>
#include <windows.h>
