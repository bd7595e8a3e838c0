// Layer-internal: the system calls whose names and parameters the seam declares
// for itself, reached from a file that sees only the system's declarations.
#pragma once

namespace win32 {

int SystemMetric(int index);
void (*GLProcAddress(const char* name))();

} // namespace win32
