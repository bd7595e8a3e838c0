#include "platform/WinApp.h"

// Nothing is ever stored under it, so no key is made.
void CWinApp::SetRegistryKey(const char16_t*) {}
