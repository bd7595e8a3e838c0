#include "support/DriverOverrides.h"

// A child started here takes the environment as it is then.
std::vector<std::size_t> DriverOverrideRowsToCheck(const std::vector<DriverOverride>& rows) {
    std::vector<std::size_t> all(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        all[i] = i;
    return all;
}
