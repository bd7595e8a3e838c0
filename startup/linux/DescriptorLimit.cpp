#include "startup/linux/DescriptorLimit.h"

#include "tables/ProgramName.h"

#include <sys/resource.h>

#include <cstdio>

namespace {
// Measured with only the standard streams open: the running window holds 14
// (the display, the driver's and the warm-up's connections, the toolkit's
// wake-ups), its open dialog 4 more (a wake-up, its folder watch, the icon and
// the type caches), and a picture being read one: 19 at once, and one spare
// for the dialog's folder listing. Below 16 the toolkit cannot start at all;
// from 16 to 19 the dialog goes without its watches and a picture may not open.
constexpr rlim_t kDescriptorsNeeded = 20;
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
