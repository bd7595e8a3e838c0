// The mix the shader should show, computed on the CPU from the two pictures:
// each stretched over the surface with bilinear filtering and repeat wrap.
#pragma once

#include "support/Mismatches.h"
#include "support/Pictures.h"

#include "image/BmpReader.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <string>

// Computes the picture the surface should show and judges a grab against it. Sample reads one
// picture at a texture coordinate, ExpectedMix blends two such samples for one pixel, and ShowsMix
// compares a grid of pixels with that. Pictures hold padded rows of blue, green, red with the
// bottom row first, while grabs start at the top, so ExpectedMix turns the vertical axis over.
inline Picture BuiltInPicture(int id) {
    Picture p;
    CPixelBlock block;
    if (CBmpReader().ReadFromResource(id, p.width, p.height, block))
        p.rows.assign(block.Data(), block.Data() + block.Size());
    return p;
}

// Needs a picture with width and height above 0, since the wrap divides by both. Gives red, green,
// blue from 0 to 255, unrounded.
inline std::array<double, 3> Sample(const Picture& p, double s, double t) {
    // Texel centres lie at half steps, hence the 0.5. In a picture 4 wide, s = 0.5 gives x = 1.5,
    // an equal blend of texels 1 and 2.
    const double x = s * p.width - 0.5, y = t * p.height - 0.5;
    // Floor, not a plain cast, which rounds towards zero: at s = 0, x is -0.5 and must give texel
    // -1 with fx 0.5.
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    auto texel = [&](int tx, int ty) {
        // The remainder of a negative number is negative in C++, so the width is added before the
        // second one: for width 4, -1 becomes 3 and 4 becomes 0.
        tx = ((tx % p.width) + p.width) % p.width;
        ty = ((ty % p.height) + p.height) % p.height;
        const unsigned char* px = &p.rows[static_cast<size_t>(ty) * PaddedRow(p.width) + tx * 3];
        return std::array<double, 3>{double(px[2]), double(px[1]), double(px[0])};
    };
    std::array<double, 3> out{};
    const auto a = texel(x0, y0), b = texel(x0 + 1, y0), c = texel(x0, y0 + 1),
               d = texel(x0 + 1, y0 + 1);
    for (int i = 0; i < 3; ++i)
        out[i] = (a[i] * (1 - fx) + b[i] * fx) * (1 - fy) + (c[i] * (1 - fx) + d[i] * fx) * fy;
    return out;
}

// The colour (1 - f) * first + f * second at pixel (x, y) of a grab of the
// given size, top row first. A missing picture (width 0) contributes black.
inline std::array<int, 3> ExpectedMix(int width, int height, int x, int y, const Picture& first,
                                      const Picture& second, double f) {
    // Samples at the pixel's centre. For height 100, the top row y = 0 gives t = 0.995, near the
    // picture's last stored row.
    const double s = (x + 0.5) / width, t = 1.0 - (y + 0.5) / height;
    // The width test also keeps Sample from dividing by zero.
    const auto a = first.width ? Sample(first, s, t) : std::array<double, 3>{};
    const auto b = second.width ? Sample(second, s, t) : std::array<double, 3>{};
    std::array<int, 3> c{};
    for (int i = 0; i < 3; ++i)
        c[i] = int(std::lround((1 - f) * a[i] + f * b[i]));
    return c;
}

// Compares a grab of the surface (top row first) with (1 - f) * first + f * second.
// A missing picture (width 0) contributes black.
inline ::testing::AssertionResult ShowsMix(const Shot& shown, const Picture& first,
                                           const Picture& second, double f, int tolerance = 6) {
    if (shown.Null())
        return ::testing::AssertionFailure() << "nothing grabbed";
    int checked = 0, off = 0, worst = 0;
    std::string example;
    for (int y = 3; y < shown.height - 3; y += 9)
        for (int x = 3; x < shown.width - 3; x += 9) {
            const std::array<int, 3> want =
                ExpectedMix(shown.width, shown.height, x, y, first, second, f);
            const std::uint32_t px = shown.At(x, y);
            const int got[3] = {RedOf(px), GreenOf(px), BlueOf(px)};
            // The largest difference of the three channels decides, so one wrong channel is enough
            // to count the point as off.
            int diff = 0;
            for (int i = 0; i < 3; ++i)
                diff = std::max(diff, std::abs(got[i] - want[i]));
            ++checked;
            if (diff > tolerance) {
                // Up to one point in a hundred may be off: of 1000 checked, 10 still pass and 11
                // fail.
                ++off;
                if (diff > worst) {
                    worst = diff;
                    example = "(" + std::to_string(x) + "," + std::to_string(y) + ") got " +
                              std::to_string(got[0]) + "," + std::to_string(got[1]) + "," +
                              std::to_string(got[2]);
                }
            }
        }
    // Shape edges may round differently; anything systematic fails.
    if (off * 100 <= checked)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure()
                                         << off << " of " << checked << " points off, worst "
                                         << worst << " at " << example;
    // The expected picture is computed for every pixel, not just the grid, so it is made only when
    // it will be saved; Eventually turns saving off while it retries.
    if (SaveMismatches()) {
        Shot expected(shown.width, shown.height);
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const std::array<int, 3> c =
                    ExpectedMix(shown.width, shown.height, x, y, first, second, f);
                expected.Set(x, y, Rgb(c[0], c[1], c[2]));
            }
        failure << "; " << SaveMismatch(shown, expected);
    }
    return failure;
}

inline bool AllBlack(const Shot& shown) {
    // A grab that failed must not pass for a black surface.
    if (shown.Null())
        return false;
    for (int y = 0; y < shown.height; y += 5)
        for (int x = 0; x < shown.width; x += 5)
            if (shown.At(x, y) != 0)
                return false;
    return true;
}
