#pragma once

// The pictures of the firmware that the PNG fuzz target imports into, shared with its seed
// writer so that seeds of these sizes reach the decoder. Small, so that a fuzzed header can
// match one of them.

#include <cstdint>

namespace tessel::fuzzing {

struct PictureSize {
    uint32_t width;
    uint32_t height;
};

// ARGB4444, its rows padded by two words that an import must leave alone.
inline constexpr uint32_t kPaddedId = 1;
inline constexpr PictureSize kPaddedSize{16, 8};
inline constexpr uint16_t kPaddedStride = 36;
// ARGB4444 with an odd stride, whose low bit the addressing ignores.
inline constexpr uint32_t kOddStrideId = 2;
inline constexpr PictureSize kOddStrideSize{5, 3};
inline constexpr uint16_t kOddStride = 13;
// RGB565 at the size of the padded picture, so that every seed of that size reaches it, with
// one padding word per row: refused by default, written when every format is chosen.
inline constexpr uint32_t kRgb565Id = 5;
inline constexpr uint16_t kRgb565Stride = 34;
// Of a format whose layout is not known, and absent: both refused, whatever the PNG.
inline constexpr uint32_t kOtherFormatId = 3;
inline constexpr uint32_t kOtherFormat = 1;
inline constexpr uint32_t kAbsentId = 4;

}  // namespace tessel::fuzzing
