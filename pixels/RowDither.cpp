#include "RowDither.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "Argb4444.h"

namespace tessel {

namespace {

constexpr uint32_t kPatternSide = 4;
constexpr uint32_t kChannels = 4;
constexpr uint32_t kGroupBytes = kPatternSide * kChannels;
constexpr uint32_t kWordBytes = 2;

// The dither offsets of one row for four neighbouring pixels, repeated for each channel.
struct RowOffsets {
    alignas(16) uint8_t perByte[kGroupBytes];
};

RowOffsets OffsetsOfRow(uint32_t y) {
    RowOffsets offsets{};
    for (uint32_t column = 0; column < kPatternSide; ++column) {
        const uint8_t offset = DitherTable[(y % kPatternSide) + kPatternSide * column] / 2;
        for (uint32_t channel = 0; channel < kChannels; ++channel) {
            offsets.perByte[column * kChannels + channel] = offset;
        }
    }
    return offsets;
}

#if defined(__SSE2__)
// Eight pixels at a time. After the saturating add, a pixel's bytes A, R, G, B read as the
// 16-bit lanes A | R << 8 and G | B << 8; (lane & 0xF0) | lane >> 12 is then the word's high
// byte (alpha, red) and low byte (green, blue). Swapping each pair of lanes and packing to
// bytes gives the words little-endian.
uint32_t EncodeGroupsOfEight(const uint8_t*& argb, uint32_t width, const RowOffsets& offsets,
                             uint8_t*& words) {
    constexpr uint32_t kPixels = 8;
    const __m128i lift = _mm_load_si128(reinterpret_cast<const __m128i*>(offsets.perByte));
    const __m128i highNibble = _mm_set1_epi16(0x00F0);
    uint32_t x = 0;
    for (; x + kPixels <= width; x += kPixels) {
        __m128i first =
            _mm_adds_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(argb)), lift);
        __m128i second = _mm_adds_epu8(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(argb + kGroupBytes)), lift);
        first = _mm_or_si128(_mm_and_si128(first, highNibble), _mm_srli_epi16(first, 12));
        second = _mm_or_si128(_mm_and_si128(second, highNibble), _mm_srli_epi16(second, 12));
        first = _mm_shufflehi_epi16(_mm_shufflelo_epi16(first, 0xB1), 0xB1);
        second = _mm_shufflehi_epi16(_mm_shufflelo_epi16(second, 0xB1), 0xB1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(words), _mm_packus_epi16(first, second));
        argb += kPixels * kChannels;
        words += kPixels * kWordBytes;
    }
    return x;
}
#else
uint32_t EncodeGroupsOfEight(const uint8_t*&, uint32_t, const RowOffsets&, uint8_t*&) {
    return 0;
}
#endif

}  // namespace

void EncodeArgb4444Row(const uint8_t* argb, uint32_t width, uint32_t y, uint8_t* words) {
    const RowOffsets offsets = OffsetsOfRow(y);
    // Groups start at multiples of four, so the offsets line up with the columns.
    for (uint32_t x = EncodeGroupsOfEight(argb, width, offsets, words); x < width; ++x) {
        const ARGB4444 word = EncodeArgb4444(argb[0], argb[1], argb[2], argb[3], y, x);
        words[0] = static_cast<uint8_t>(word);
        words[1] = static_cast<uint8_t>(word >> 8);
        argb += kChannels;
        words += kWordBytes;
    }
}

}  // namespace tessel
