#pragma once

#include <cstdint>

namespace tessel {

// The pixel encodings for a whole row at once: `argb` holds `width` pixels of 4 bytes A, R, G, B;
// the words go to `words` little-endian, 2 bytes each, as the firmware stores them. Written so
// that the compiler can work on many channels per instruction, which a per-pixel call does not
// allow.

// The result is that of EncodeArgb4444(a, r, g, b, y, x) for every x.
void EncodeArgb4444Row(const uint8_t* argb, uint32_t width, uint32_t y, uint8_t* words);

// The result is that of EncodeRgb565(r, g, b, y, x) for every x; alpha is not read.
void EncodeRgb565Row(const uint8_t* argb, uint32_t width, uint32_t y, uint8_t* words);

}  // namespace tessel
