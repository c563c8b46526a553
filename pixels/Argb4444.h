#pragma once

// The 16-bit pixel word with 4 bits each of alpha, red, green and blue (alpha in bits 15-12,
// blue in bits 3-0), and its two conversions to and from 8-bit channels.

#include <cstdint>

namespace tessel {

using ARGB4444 = uint16_t;

struct Argb8 {
    uint8_t alpha;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// 4 x 4 ordered-dither thresholds, stored column by column: the entry for row y and column x is
// DitherTable[(y % 4) + 4 * (x % 4)]. The values run from 1 to 16.
inline constexpr uint8_t DitherTable[16] = {1, 9, 3, 11, 13, 5, 15, 7, 4, 12, 2, 10, 16, 8, 14, 6};

// Each 4-bit value v widens to v * 17, which is exactly v / 15 of full scale.
constexpr Argb8 DecodeArgb4444(ARGB4444 word) {
    return Argb8{static_cast<uint8_t>(((word >> 12) & 0xF) * 17),
                 static_cast<uint8_t>(((word >> 8) & 0xF) * 17),
                 static_cast<uint8_t>(((word >> 4) & 0xF) * 17),
                 static_cast<uint8_t>((word & 0xF) * 17)};
}

namespace detail {
constexpr uint16_t DitheredNibble(uint8_t channel, uint8_t offset) {
    const unsigned lifted = static_cast<unsigned>(channel) + offset;
    return static_cast<uint16_t>((lifted > 255 ? 255 : lifted) >> 4);
}
// A multiple of 17 repeats its nibble.
constexpr bool IsNibbleLevel(uint8_t channel) {
    return (channel >> 4) == (channel & 0xF);
}
}  // namespace detail

// Whether the word stores these channels exactly: each is a multiple of 17, what a word decodes
// to.
constexpr bool IsStoredExactlyArgb4444(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) {
    return detail::IsNibbleLevel(alpha) && detail::IsNibbleLevel(red) &&
           detail::IsNibbleLevel(green) && detail::IsNibbleLevel(blue);
}

// Narrows four 8-bit channels to one word, adding half the pixel's dither threshold (rounded
// down) to every channel, alpha included, before keeping the high nibble. A pixel the word stores
// exactly is not lifted: the dither would move a colour that is already right a step, so that a
// picture exported and loaded back would come back brighter.
constexpr ARGB4444 EncodeArgb4444(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue,
                                  uint32_t y, uint32_t x) {
    const uint8_t offset = IsStoredExactlyArgb4444(alpha, red, green, blue)
                               ? 0
                               : static_cast<uint8_t>(DitherTable[(y % 4) + 4 * (x % 4)] / 2);
    return static_cast<ARGB4444>(
        (detail::DitheredNibble(alpha, offset) << 12) | (detail::DitheredNibble(red, offset) << 8) |
        (detail::DitheredNibble(green, offset) << 4) | detail::DitheredNibble(blue, offset));
}

}  // namespace tessel
