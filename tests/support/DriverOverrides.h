// A test's table of driver overrides (Mesa's version and extension
// overrides), each row checked in a process of its own, since the driver
// reads them once, when a process first loads it.
#pragma once

#include "support/ScopedEnvironmentVariable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

struct DriverOverride {
    const char* version;    // MESA_GL_VERSION_OVERRIDE; "" for none
    const char* extensions; // MESA_EXTENSION_OVERRIDE; "" for none
};

// The overrides as a shell sets them, the empty ones left out.
inline std::string Assignments(const DriverOverride& driver) {
    std::string out;
    for (const auto& [name, value] : {std::pair{"MESA_GL_VERSION_OVERRIDE", driver.version},
                                      std::pair{"MESA_EXTENSION_OVERRIDE", driver.extensions}}) {
        if (!*value)
            continue;
        if (!out.empty())
            out += ' ';
        out.append(name).append("=").append(value);
    }
    return out;
}

// Which rows this process checks. Where a child process can be given an
// environment, all of them, each in a child started with its overrides. Where
// it cannot (under Wine a child keeps the Unix environment its parent was
// started with, and that is what the driver reads), only the row whose
// overrides this process was started with; a runner asks for the rows
// (VELMORA_LIST_DRIVER_OVERRIDES) and starts one process for each. Listing,
// or a start that matches no row, fails the test.
std::vector<std::size_t> DriverOverrideRowsToCheck(const std::vector<DriverOverride>& rows);

// Calls check(row) for each row this process checks, with the row's overrides
// set for the children check starts.
template <typename Rows, typename Check> void ForEachDriverOverride(const Rows& rows, Check check) {
    std::vector<DriverOverride> drivers;
    for (const auto& row : rows)
        drivers.push_back(row.driver);
    for (const std::size_t i : DriverOverrideRowsToCheck(drivers)) {
        const auto& row = *std::next(std::begin(rows), static_cast<std::ptrdiff_t>(i));
        SCOPED_TRACE(std::string("GL ") + row.driver.version + " " + row.driver.extensions);
        std::optional<ScopedEnvironmentVariable> version;
        if (*row.driver.version)
            version.emplace("MESA_GL_VERSION_OVERRIDE", row.driver.version);
        const ScopedEnvironmentVariable extensions("MESA_EXTENSION_OVERRIDE",
                                                   row.driver.extensions);
        check(row);
    }
}
