// Small pictures in the reader's layout: bottom-up rows of B, G, R, each row
// padded to a multiple of 4 bytes.
#pragma once

#include <array>
#include <functional>
#include <vector>

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rows;
};

inline int PaddedRow(int width) {
    return (width * 3 + 3) & ~3;
}

// colour(x, yFromBottom) gives {r, g, b}.
inline Picture MakePicture(int width, int height,
                           const std::function<std::array<int, 3>(int, int)>& colour) {
    Picture p{width, height,
              std::vector<unsigned char>(static_cast<size_t>(PaddedRow(width)) * height)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto c = colour(x, y);
            unsigned char* px = &p.rows[static_cast<size_t>(y) * PaddedRow(width) + x * 3];
            px[0] = static_cast<unsigned char>(c[2]);
            px[1] = static_cast<unsigned char>(c[1]);
            px[2] = static_cast<unsigned char>(c[0]);
        }
    return p;
}

inline Picture SolidPicture(int width, int height, std::array<int, 3> rgb) {
    return MakePicture(width, height, [rgb](int, int) { return rgb; });
}
