/*
 * Checks that resources looked up by type and id come back with the exact bytes and length
 * expected. One test takes a text resource apart line by line, and the other reads header fields
 * of two bitmaps at fixed offsets. Both rely on the size returned with the data pointer.
 */
#include "platform/Resource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Resources, ShaderTextIsByteExact) {
    ResourceBytes text;
    ASSERT_TRUE(FindResourceBytes("IDR_DATA", 131, text));
    ASSERT_EQ(text.size, 314u);
    const std::string source(reinterpret_cast<const char*>(text.data), text.size);

    // Text after the last CRLF is not collected here, so the check on the final three characters
    // is what proves nothing trails the closing brace.
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = source.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        lines.push_back(source.substr(start, end - start));
    const std::vector<std::string> expected = {
        "uniform sampler2D texture1;",
        "uniform sampler2D texture2;",
        "uniform float fInterpValue;",
        "void main()",
        "{",
        "\tvec4 Color2 = texture2D(texture2,gl_TexCoord[0].st);",
        "\tvec4 Color1 = texture2D(texture1,gl_TexCoord[0].st);",
        "\tfloat fValue = 1.0;",
        "\tgl_FragColor = ( fValue - fInterpValue )* Color1 + fInterpValue * Color2;",
        "}",
    };
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(source.substr(source.size() - 3), "}\r\n");
    EXPECT_EQ(source.find('\0'), std::string::npos);
}

TEST(Resources, BitmapsArePackedWithoutTheFileHeader) {
    struct Case {
        int id, width, height;
    };
    for (const Case c : {Case{129, 480, 316}, Case{130, 500, 361}}) {
        ResourceBytes bitmap;
        ASSERT_TRUE(FindResourceBytes(RT_BITMAP, c.id, bitmap));
        // Both widths give rows already divisible by four (480 * 3 = 1440, 500 * 3 = 1500), so no
        // row padding enters the sum.
        ASSERT_GE(bitmap.size, 40u + 3u * c.width * c.height);
        auto u32 = [&](int at) {
            return bitmap.data[at] | bitmap.data[at + 1] << 8 | bitmap.data[at + 2] << 16 |
                   bitmap.data[at + 3] << 24;
        };
        EXPECT_EQ(u32(0), 40) << "info header first";
        EXPECT_EQ(u32(4), c.width);
        EXPECT_EQ(u32(8), c.height);
        EXPECT_EQ(bitmap.data[14] | bitmap.data[15] << 8, 24);
        EXPECT_EQ(u32(16), 0) << "no compression";
        EXPECT_EQ(u32(32), 0) << "no colour table";
    }
    // Id 131 exists under "IDR_DATA", so this miss shows that the type takes part in the lookup.
    ResourceBytes none;
    EXPECT_FALSE(FindResourceBytes(RT_BITMAP, 131, none));
    EXPECT_EQ(none.data, nullptr);
}

} // namespace
