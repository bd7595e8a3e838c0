#include "platform/common/FileFilter.h"

#include <algorithm>
#include <string>

namespace {

// The next field, ended by '|' or by the end of the text; false when none is left.
bool NextField(std::u16string_view& text, std::u16string_view& field) {
    if (text.empty())
        return false;
    const std::size_t end = std::min(text.find(u'|'), text.size());
    field = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    return true;
}

} // namespace

std::vector<CFileDialog::FileType> ParseFileFilter(std::u16string_view filter) {
    std::vector<CFileDialog::FileType> types;
    std::u16string_view description, pattern;
    while (NextField(filter, description) && !description.empty() && NextField(filter, pattern))
        if (!pattern.empty())
            types.push_back({std::u16string(description), std::u16string(pattern)});
    return types;
}
