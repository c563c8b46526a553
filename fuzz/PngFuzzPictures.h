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
// Of another format, and absent: both refused, whatever the PNG.
inline constexpr uint32_t kOtherFormatId = 3;
inline constexpr uint32_t kOtherFormat = 0x565;
inline constexpr uint32_t kAbsentId = 4;

}  // namespace tessel::fuzzing
