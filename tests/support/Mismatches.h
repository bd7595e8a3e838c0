// A picture check that fails saves what was shown and what was expected, so
// that the failure can be looked at.
#pragma once

#include "support/BmpFile.h"
#include "support/Shot.h"

#include <gtest/gtest.h>

#include <array>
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
    BmpFile file;
    file.width = shot.width;
    file.height = shot.height;
    file.pixels = MakePicture(shot.width, shot.height, [&](int x, int yFromBottom) {
                      const std::uint32_t c = shot.At(x, shot.height - 1 - yFromBottom);
                      return std::array<int, 3>{RedOf(c), GreenOf(c), BlueOf(c)};
                  }).rows;
    const std::vector<unsigned char> bytes = file.Bytes();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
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
