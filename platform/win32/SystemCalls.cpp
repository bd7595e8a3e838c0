// Sees the system's headers only: no seam header may be included here.
#include <windows.h>

#include "platform/win32/SystemCalls.h"

namespace win32 {

int SystemMetric(int index) {
    return ::GetSystemMetrics(index);
}

void (*GLProcAddress(const char* name))() {
    return reinterpret_cast<void (*)()>(::wglGetProcAddress(name));
}

} // namespace win32
