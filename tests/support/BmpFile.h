// Builds BMP files byte by byte, so that each test states the one field it bends.
#pragma once

#include "support/Pictures.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <vector>

// Lays out a BMP file in memory from header fields and pixel bytes, and keeps such files in a
// temporary folder while a test runs. A test sets the fields it needs, Bytes() writes them out
// little-endian without checking that they agree, and TempFiles::Write stores the result and hands
// back its UTF-16 path. Left alone, the fields describe a consistent 3 by 2 picture: 54 header
// bytes and two 12-byte rows, 78 in all.
struct BmpFile {
    std::uint16_t type = 0x4D42;
    std::int64_t size = -1;    // bfSize; -1: header + pixel bytes
    std::int64_t offBits = 54; // bfOffBits
    std::uint32_t infoSize = 40;
    std::int32_t width = 3;
    std::int32_t height = 2;
    std::uint16_t bitCount = 24;
    std::size_t gap = 0;               // bytes between the headers and the pixels
    std::vector<unsigned char> pixels; // empty: padded rows counting 1, 2, 3, ...
    std::int64_t truncateTo = -1;      // cut the file after this many bytes

    // The padding bytes are counted too, so a reader that mistakes padding for pixels shows it.
    // Values wrap after 255: byte 255 holds 0.
    static std::vector<unsigned char> CountingRows(std::int32_t width, std::int32_t height) {
        const std::size_t row = static_cast<std::size_t>(PaddedRow(width));
        std::vector<unsigned char> rows(row * static_cast<std::size_t>(height));
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = static_cast<unsigned char>(i + 1);
        return rows;
    }

    // A 24-bit picture of one colour.
    static BmpFile Solid(std::int32_t width, std::int32_t height, std::array<int, 3> rgb) {
        BmpFile f;
        f.width = width;
        f.height = height;
        f.pixels = SolidPicture(width, height, rgb).rows;
        return f;
    }

    std::vector<unsigned char> Bytes() const {
        // Sizes outside 1 to 4095 get no generated pixels, so a test can declare a negative or
        // huge size without the rows being allocated.
        const std::vector<unsigned char> rows =
            pixels.empty() && width > 0 && height > 0 && width < 4096 && height < 4096
                ? CountingRows(width, height)
                : pixels;
        std::vector<unsigned char> out;
        auto u16 = [&](std::uint32_t v) {
            out.push_back(v & 0xFF);
            out.push_back(v >> 8 & 0xFF);
        };
        auto u32 = [&](std::uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        // The gap moves the pixels but not offBits; a test that wants the two to agree sets both,
        // say gap 10 with offBits 64.
        const std::size_t headers = 14 + infoSize + gap;
        u16(type);
        u32(static_cast<std::uint32_t>(size >= 0 ? size : std::int64_t(headers + rows.size())));
        u32(0);
        u32(static_cast<std::uint32_t>(offBits));
        u32(infoSize);
        u32(static_cast<std::uint32_t>(width));
        u32(static_cast<std::uint32_t>(height));
        u16(1);
        u16(bitCount);
        // Zeroes the header fields not written above, and the gap. An infoSize below 16 cuts off
        // the last fields written instead.
        out.resize(headers, 0);
        out.insert(out.end(), rows.begin(), rows.end());
        // Cutting comes last, so the header still declares the full size.
        if (truncateTo >= 0 && static_cast<std::size_t>(truncateTo) < out.size())
            out.resize(static_cast<std::size_t>(truncateTo));
        return out;
    }
};

// A folder of the test's own, gone with the object; names are UTF-8.
class TempFiles {
  public:
    TempFiles() {
        std::random_device random;
        do
            m_dir = std::filesystem::temp_directory_path() /
                    ("velmora-test-" + std::to_string(random()));
        while (!std::filesystem::create_directory(m_dir));
    }
    ~TempFiles() {
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    TempFiles(const TempFiles&) = delete;
    TempFiles& operator=(const TempFiles&) = delete;

    std::u16string Write(const std::string& name, const std::vector<unsigned char>& bytes) {
        const std::filesystem::path path = Of(name);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before its path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return path.u16string();
    }
    std::u16string Path(const std::string& name) const { return Of(name).u16string(); }

  private:
    std::filesystem::path Of(const std::string& name) const {
        return m_dir / std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size());
    }
    std::filesystem::path m_dir;
};
