#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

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
};

}  // namespace tessel
