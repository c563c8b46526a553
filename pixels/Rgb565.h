#pragma once

// The 16-bit pixel word with 5 bits of red, 6 of green and 5 of blue (red in bits 15-11, blue in
// bits 4-0) and no alpha, and its two conversions to and from 8-bit channels.

#include <cstdint>

#include "pixels/Argb4444.h"

namespace tessel {

using RGB565 = uint16_t;

namespace detail {
// Repeating a value's high bits below it widens it so that 0 stays 0 and the top step becomes
// 255, as for ARGB4444, where the nibble is repeated whole.
constexpr uint8_t WidenFive(unsigned value) {
    return static_cast<uint8_t>((value << 3) | (value >> 2));
}
constexpr uint8_t WidenSix(unsigned value) {
    return static_cast<uint8_t>((value << 2) | (value >> 4));
}
constexpr unsigned DitheredTop(uint8_t channel, unsigned offset, unsigned dropped) {
    const unsigned lifted = static_cast<unsigned>(channel) + offset;
    return (lifted > 255 ? 255 : lifted) >> dropped;
}
}  // namespace detail

// Every pixel of an RGB565 picture is opaque.
constexpr Argb8 DecodeRgb565(RGB565 word) {
    return Argb8{255, detail::WidenFive((word >> 11) & 0x1F), detail::WidenSix((word >> 5) & 0x3F),
                 detail::WidenFive(word & 0x1F)};
}

// Whether the word stores these channels exactly: each is a value that a word widens to.
constexpr bool IsStoredExactlyRgb565(uint8_t red, uint8_t green, uint8_t blue) {
    return red == detail::WidenFive(red >> 3) && green == detail::WidenSix(green >> 2) &&
           blue == detail::WidenFive(blue >> 3);
}

// Narrows three 8-bit channels to one word with the ARGB4444 dither table, each channel lifted by
// half of its own step: a quarter of the pixel's threshold (rounded down) for red and blue,
// whose steps are 8 wide, an eighth for green, whose steps are 4 wide. A pixel the word stores
// exactly is not lifted, so that it comes back as it was.
constexpr RGB565 EncodeRgb565(uint8_t red, uint8_t green, uint8_t blue, uint32_t y, uint32_t x) {
    const unsigned threshold =
        IsStoredExactlyRgb565(red, green, blue) ? 0 : DitherTable[(y % 4) + 4 * (x % 4)];
    const unsigned fiveBitOffset = threshold / 4;
    const unsigned sixBitOffset = threshold / 8;
    return static_cast<RGB565>((detail::DitheredTop(red, fiveBitOffset, 3) << 11) |
                               (detail::DitheredTop(green, sixBitOffset, 2) << 5) |
                               detail::DitheredTop(blue, fiveBitOffset, 3));
}

}  // namespace tessel
