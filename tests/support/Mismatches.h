// A picture check that fails saves what was shown and what was expected, so
// that the failure can be looked at.
#pragma once

#include "support/Shot.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

// Whether a mismatch saves its two pictures: a check that is tried again and
// again until it holds saves only on its last try.
inline bool& SaveMismatches() {
    static bool save = true;
    return save;
}

// As a 24-bit BMP file, which every system's viewer opens.
inline void WriteShot(const std::filesystem::path& path, const Shot& shot) {
    const int row = (shot.width * 3 + 3) & ~3;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(row) * shot.height;
    std::vector<unsigned char> out;
    auto u16 = [&](std::uint32_t v) {
        out.push_back(v & 0xFF);
        out.push_back(v >> 8 & 0xFF);
    };
    auto u32 = [&](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    u16(0x4D42);
    u32(54 + pixelBytes);
    u32(0);
    u32(54);
    u32(40);
    u32(static_cast<std::uint32_t>(shot.width));
    u32(static_cast<std::uint32_t>(shot.height));
    u16(1);
    u16(24);
    out.resize(54, 0);
    for (int y = shot.height - 1; y >= 0; --y) {
        for (int x = 0; x < shot.width; ++x) {
            const std::uint32_t c = shot.At(x, y);
            out.push_back(static_cast<unsigned char>(BlueOf(c)));
            out.push_back(static_cast<unsigned char>(GreenOf(c)));
            out.push_back(static_cast<unsigned char>(RedOf(c)));
        }
        out.resize(out.size() + static_cast<std::size_t>(row - shot.width * 3), 0);
    }
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// Saves what was shown and what was expected beside each other, named after
// the test, in "mismatches" under the test's folder; says where.
inline std::string SaveMismatch(const Shot& shown, const Shot& expected) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    static int count = 0;
    std::string name = std::string(test ? test->test_suite_name() : "none") + "." +
                       (test ? test->name() : "none") + "-" + std::to_string(++count);
    // Parameterised tests' names hold slashes.
    for (char& c : name)
        if (c == '/')
            c = '_';
    const std::filesystem::path folder = std::filesystem::current_path() / "mismatches";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path stem = folder / name;
    WriteShot(stem.string() + "-shown.bmp", shown);
    WriteShot(stem.string() + "-expected.bmp", expected);
    return "saved as " + stem.string() + "-shown.bmp and -expected.bmp";
}
