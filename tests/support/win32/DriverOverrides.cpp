/*
 * Finds the row of driver overrides that this process was started with, by comparing two MESA
 * variables of its environment with the rows, and returns the index of the first match. With
 * VELMORA_LIST_DRIVER_OVERRIDES set, even to nothing, it prints the rows instead. Listing and
 * finding no match both add a test failure and return an empty list.
 */
#include "support/DriverOverrides.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Unset and empty alike: no override.
const char* Started(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

// The runner reads the lines printed here (tests/windows/run.sh).
std::vector<std::size_t> DriverOverrideRowsToCheck(const std::vector<DriverOverride>& rows) {
    if (std::getenv("VELMORA_LIST_DRIVER_OVERRIDES")) {
        for (const DriverOverride& row : rows)
            std::printf("velmora-driver-override-row:%s\n", Assignments(row).c_str());
        std::fflush(stdout);
        ADD_FAILURE() << rows.size() << " row(s) listed, none checked";
        return {};
    }
    const DriverOverride started{Started("MESA_GL_VERSION_OVERRIDE"),
                                 Started("MESA_EXTENSION_OVERRIDE")};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Both strings must match exactly; an unset variable matches a row whose string is empty.
        if (std::strcmp(rows[i].version, started.version) == 0 &&
            std::strcmp(rows[i].extensions, started.extensions) == 0) {
            std::printf("velmora-driver-override-checked:%s\n", Assignments(rows[i]).c_str());
            std::fflush(stdout);
            return {i};
        }
    }
    ADD_FAILURE() << "started with \"" << Assignments(started)
                  << "\", the overrides of none of the " << rows.size()
                  << " row(s): a child here keeps the driver environment this process was "
                     "started with, so each row needs a process started with its own "
                     "(VELMORA_LIST_DRIVER_OVERRIDES=1 lists them)";
    return {};
}
