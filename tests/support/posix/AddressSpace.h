// Limits the process's address space to what it holds now and this much more,
// as a container or an overcommit policy limits it. For a death test's child
// or a process of its own: the limit cannot be raised again.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>

inline void LimitAddressSpaceTo(rlim_t beyondHeld) {
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    ASSERT_GT(pages, 0);
    const rlim_t held = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit limit{held + beyondHeld, held + beyondHeld};
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limit), 0);
}
