// A picture read back from the screen or from a GL buffer, as the dialog
// tests judge it on every implementation: top row first, one 0xRRGGBB a pixel.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Shot {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;

    Shot() = default;
    Shot(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}

    bool Null() const { return width <= 0 || height <= 0; }
    std::uint32_t At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF;
    }
    void Set(int x, int y, std::uint32_t rgb) {
        pixels[static_cast<std::size_t>(y) * width + x] = rgb & 0xFFFFFF;
    }
    bool operator==(const Shot&) const = default;
};

inline int RedOf(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 16) & 0xFF);
}
inline int GreenOf(std::uint32_t rgb) {
    return static_cast<int>((rgb >> 8) & 0xFF);
}
inline int BlueOf(std::uint32_t rgb) {
    return static_cast<int>(rgb & 0xFF);
}
inline std::uint32_t Rgb(int r, int g, int b) {
    return (static_cast<std::uint32_t>(r & 0xFF) << 16) |
           (static_cast<std::uint32_t>(g & 0xFF) << 8) | static_cast<std::uint32_t>(b & 0xFF);
}
