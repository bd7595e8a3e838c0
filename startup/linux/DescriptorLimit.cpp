#include "startup/linux/DescriptorLimit.h"

#include "startup/linux/ProgramName.h"

#include <sys/resource.h>

#include <cstdio>

namespace {
// The running window holds about 18 (display, driver, the open dialog's
// watches); the rest is room for a picture and the toolkit's own.
constexpr rlim_t kDescriptorsNeeded = 32;
} // namespace

bool EnsureDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= kDescriptorsNeeded)
        return true;
    if (limit.rlim_max >= kDescriptorsNeeded) {
        limit.rlim_cur = kDescriptorsNeeded;
        if (setrlimit(RLIMIT_NOFILE, &limit) == 0)
            return true;
    }
    std::fprintf(stderr, "%s needs %llu open files at once, and this process may open only %llu.\n",
                 kProgramName, static_cast<unsigned long long>(kDescriptorsNeeded),
                 static_cast<unsigned long long>(limit.rlim_cur));
    return false;
}
