// A file name's bytes and the UTF-16 path the program passes around, turned
// into each other without loss.
#include "platform/posix/PathBytes.h"
#include "platform/posix/Printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PathBytes, FileNameBytesSurviveTheWidePath) {
    // Valid UTF-8 becomes its characters, as the file dialog's paths are.
    EXPECT_EQ(PathFromBytes("Bild \xc3\xa4 \xf0\x9f\x8c\x85"), u"Bild \u00e4 \U0001F305");
    // Every other byte comes back as itself, whatever surrounds it.
    for (const std::string& bytes :
         {std::string("lat\xe9.bmp"), std::string("\xff\xfe"), std::string("\xc0\xaf"),
          std::string("\xed\xa0\x80"), std::string("ok \xe2\x82"), std::string("\x80x\xc3\xa4")}) {
        EXPECT_EQ(BytesFromPath(PathFromBytes(bytes)), bytes) << Printable(bytes);
    }
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(BytesFromPath(PathFromBytes(all)), all);
}

} // namespace
