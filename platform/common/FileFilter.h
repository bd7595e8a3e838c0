// Layer-internal: the open dialog's filter string read into its entries, the
// same for every implementation, which builds its own dialog's list from them.
#pragma once

#include "platform/FileDialog.h"

#include <string_view>
#include <vector>

// "description|pattern|...||" as entries in order. The list ends at "||" (an
// empty description) or where the text does, whether or not a '|' closes it;
// a description without a pattern lists nothing and is left out.
std::vector<CFileDialog::FileType> ParseFileFilter(std::u16string_view filter);
