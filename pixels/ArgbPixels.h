#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "pixels/Argb4444.h"

namespace tessel {

// Decoded pixels: 4 bytes A, R, G, B each, row after row without padding.
struct ArgbPixels {
    static constexpr size_t kBytesPerPixel = 4;

    uint32_t width = 0;
    uint32_t height = 0;
    std::unique_ptr<uint8_t[]> bytes;

    const uint8_t* Row(uint32_t y) const {
        return bytes.get() + size_t{y} * width * kBytesPerPixel;
    }

    // Pixels drawn in code, for benchmarks and tests: pixel (x, y) is colourAt(x, y), an Argb8.
    template <typename ColourAt>
    static ArgbPixels Drawn(uint32_t width, uint32_t height, ColourAt colourAt) {
        ArgbPixels pixels;
        pixels.width = width;
        pixels.height = height;
        pixels.bytes.reset(new uint8_t[size_t{width} * height * kBytesPerPixel]);
        uint8_t* pixel = pixels.bytes.get();
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const Argb8 colour = colourAt(x, y);
                pixel[0] = colour.alpha;
                pixel[1] = colour.red;
                pixel[2] = colour.green;
                pixel[3] = colour.blue;
                pixel += kBytesPerPixel;
            }
        }
        return pixels;
    }
};

}  // namespace tessel
