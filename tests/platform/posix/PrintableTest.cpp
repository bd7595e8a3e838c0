// Names from outside (file names, options, settings) as they are printed on a
// terminal: controls and bytes that are not UTF-8 escaped.
#include "platform/posix/Printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Printable, NamesFromOutsideArePrintedWithTheirControlsEscaped) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain name.bmp", "plain name.bmp"},
        {"Bild \xc3\xa4 \xf0\x9f\x8c\x85.bmp", "Bild \xc3\xa4 \xf0\x9f\x8c\x85.bmp"},
        {"c\x1b]0;X\x07", "c\\x1B]0;X\\x07"},
        {"tab\there\nnew", "tab\\x09here\\x0Anew"},
        {"del\x7f", "del\\x7F"},
        {"c1 \xc2\x9b csi", "c1 \\xC2\\x9B csi"},
        {"lat\xe9.bmp", "lat\\xE9.bmp"},
        {"overlong \xc0\xaf", "overlong \\xC0\\xAF"},
        {"surrogate \xed\xa0\x80", "surrogate \\xED\\xA0\\x80"},
        {"cut \xe2\x82", "cut \\xE2\\x82"},
        {"back\\slash", "back\\\\slash"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Printable(c.in), c.out) << c.in;
}

} // namespace
