/*
 * Asks the system for this process's peak working set and gives whole KiB, or 0 on failure.
 */
#include "platform/win32/SystemApi.h"

#include "support/PeakMemory.h"

#include <psapi.h>

long PeakResidentKiB() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return static_cast<long>(counters.PeakWorkingSetSize / 1024);
}
