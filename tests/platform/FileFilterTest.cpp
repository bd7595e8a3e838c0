// The open dialog's filter string as both implementations read it, before
// each builds its own dialog's list from the entries.
#include "platform/common/FileFilter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Narrow(const std::u16string& text) {
    return {text.begin(), text.end()};
}

// The entries as "description=pattern", one a line, for a failure to show.
std::string Listed(const std::vector<CFileDialog::FileType>& types) {
    std::string lines;
    for (const CFileDialog::FileType& type : types)
        lines += Narrow(type.description) + "=" + Narrow(type.pattern) + "\n";
    return lines;
}

TEST(FileFilter, ReadsEachDescriptionAndPatternUpToTheListsEnd) {
    struct Row {
        const char* what;
        std::u16string filter;
        std::string entries;
    };
    const Row rows[] = {
        {"the load buttons' own", u"*.bmp|*.bmp||", "*.bmp=*.bmp\n"},
        {"two entries, one of two patterns", u"Bitmaps|*.bmp;*.dib|All files|*.*||",
         "Bitmaps=*.bmp;*.dib\nAll files=*.*\n"},
        {"nothing after the list's end", u"Bitmaps|*.bmp||Text|*.txt||", "Bitmaps=*.bmp\n"},
        {"no final '|'", u"Bitmaps|*.bmp|All files|*.*", "Bitmaps=*.bmp\nAll files=*.*\n"},
        {"one final '|'", u"Bitmaps|*.bmp|", "Bitmaps=*.bmp\n"},
        {"a description without its pattern (odd count)", u"Bitmaps|*.bmp|Text|",
         "Bitmaps=*.bmp\n"},
        {"an empty pattern", u"Text||Bitmaps|*.bmp||", "Bitmaps=*.bmp\n"},
        {"an empty description first", u"|*.bmp||", ""},
        {"empty", u"", ""},
        {"a lone '|'", u"|", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(Listed(ParseFileFilter(row.filter)), row.entries) << row.what;
}

} // namespace
