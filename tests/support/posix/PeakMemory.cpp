/*
 * Reads the process's resident high-water mark, which Linux reports in KiB.
 */
#include "support/PeakMemory.h"

#include <sys/resource.h>

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}
