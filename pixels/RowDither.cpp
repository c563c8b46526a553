#include "pixels/RowDither.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "pixels/Argb4444.h"
#include "pixels/Rgb565.h"

namespace tessel {

namespace {

constexpr uint32_t kPatternSide = 4;
constexpr uint32_t kChannels = 4;
constexpr uint32_t kGroupBytes = kPatternSide * kChannels;
constexpr uint32_t kWordBytes = 2;

// Per channel A, R, G, B: how far the dither threshold is shifted down to give that channel's
// offset, half of the channel's step. A threshold is at most 16, so a shift of 5 gives no offset.
struct ChannelShifts {
    uint8_t perChannel[kChannels];
};
constexpr ChannelShifts kArgb4444Shifts{{1, 1, 1, 1}};
// Alpha is not stored; red and blue keep 5 bits (steps of 8), green 6 (steps of 4).
constexpr ChannelShifts kRgb565Shifts{{5, 2, 3, 2}};

// The dither offsets of one row for four neighbouring pixels, channel by channel.
struct RowOffsets {
    alignas(16) uint8_t perByte[kGroupBytes];
};

RowOffsets OffsetsOfRow(uint32_t y, const ChannelShifts& shifts) {
    RowOffsets offsets{};
    for (uint32_t column = 0; column < kPatternSide; ++column) {
        const uint8_t threshold = DitherTable[(y % kPatternSide) + kPatternSide * column];
        for (uint32_t channel = 0; channel < kChannels; ++channel) {
            offsets.perByte[column * kChannels + channel] =
                static_cast<uint8_t>(threshold >> shifts.perChannel[channel]);
        }
    }
    return offsets;
}

// Eight pixels at a time where the processor has SSE2. With the rows "Importing a 1024 x 1024
// RGBA PNG (flat colours) vs libpng decoding it alone" and "... into RGB565 ...", the import
// took 12.3 to 12.8 ms with these and 15.8 ms pixel by pixel in ARGB4444 (20 to 22 % of the
// import), 12.6 against 15.1 ms in RGB565 (17 %, which keeps that row within its 1.1 x, where
// pixel by pixel it reads 1.24 x).
#if defined(__SSE2__)
constexpr uint32_t kGroupPixels = 8;

// All ones in the 32-bit lane of each pixel whose bytes each repeat their nibble: the word stores
// it exactly, and it gets no lift.
__m128i ExactArgb4444Pixels(__m128i argb) {
    const __m128i lowNibbles = _mm_set1_epi8(0x0F);
    const __m128i high = _mm_and_si128(_mm_srli_epi16(argb, 4), lowNibbles);
    const __m128i exactBytes = _mm_cmpeq_epi8(high, _mm_and_si128(argb, lowNibbles));
    return _mm_cmpeq_epi32(exactBytes, _mm_set1_epi32(-1));
}

// The same for RGB565, whose words widen red and blue by repeating their top 3 bits below their
// 5, and green its top 2 below its 6; alpha is not stored and does not count. Within the lane of
// a pixel the bytes are A, R, G, B from the lowest.
__m128i ExactRgb565Pixels(__m128i argb) {
    const __m128i kept = _mm_and_si128(argb, _mm_set1_epi32(static_cast<int>(0xF8FCF800u)));
    const __m128i fiveBitRepeat = _mm_and_si128(_mm_srli_epi16(argb, 5), _mm_set1_epi8(0x07));
    const __m128i sixBitRepeat = _mm_and_si128(_mm_srli_epi16(argb, 6), _mm_set1_epi8(0x03));
    const __m128i widened = _mm_or_si128(
        kept,
        _mm_or_si128(_mm_and_si128(fiveBitRepeat, _mm_set1_epi32(static_cast<int>(0xFF00FF00u))),
                     _mm_and_si128(sixBitRepeat, _mm_set1_epi32(0x00FF0000))));
    const __m128i exactBytes =
        _mm_or_si128(_mm_cmpeq_epi8(widened, argb), _mm_set1_epi32(0x000000FF));
    return _mm_cmpeq_epi32(exactBytes, _mm_set1_epi32(-1));
}

__m128i LoadPixels(const uint8_t* argb) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(argb));
}

// Adds the pixels' offsets, none to the pixels marked `exact`.
__m128i LiftedUnlessExact(__m128i pixels, __m128i exact, __m128i lift) {
    return _mm_adds_epu8(pixels, _mm_andnot_si128(exact, lift));
}

__m128i LiftedArgb4444(const uint8_t* argb, __m128i lift) {
    const __m128i pixels = LoadPixels(argb);
    return LiftedUnlessExact(pixels, ExactArgb4444Pixels(pixels), lift);
}

__m128i LiftedRgb565(const uint8_t* argb, __m128i lift) {
    const __m128i pixels = LoadPixels(argb);
    return LiftedUnlessExact(pixels, ExactRgb565Pixels(pixels), lift);
}

// After the saturating add, a pixel's bytes A, R, G, B read as the 16-bit lanes A | R << 8 and
// G | B << 8; (lane & 0xF0) | lane >> 12 is then the word's high byte (alpha, red) and low byte
// (green, blue). Swapping each pair of lanes and packing to bytes gives the words little-endian.
uint32_t EncodeArgb4444Groups(const uint8_t*& argb, uint32_t width, const RowOffsets& offsets,
                              uint8_t*& words) {
    const __m128i lift = _mm_load_si128(reinterpret_cast<const __m128i*>(offsets.perByte));
    const __m128i highNibble = _mm_set1_epi16(0x00F0);
    uint32_t x = 0;
    for (; x + kGroupPixels <= width; x += kGroupPixels) {
        __m128i first = LiftedArgb4444(argb, lift);
        __m128i second = LiftedArgb4444(argb + kGroupBytes, lift);
        first = _mm_or_si128(_mm_and_si128(first, highNibble), _mm_srli_epi16(first, 12));
        second = _mm_or_si128(_mm_and_si128(second, highNibble), _mm_srli_epi16(second, 12));
        first = _mm_shufflehi_epi16(_mm_shufflelo_epi16(first, 0xB1), 0xB1);
        second = _mm_shufflehi_epi16(_mm_shufflelo_epi16(second, 0xB1), 0xB1);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(words), _mm_packus_epi16(first, second));
        argb += kGroupPixels * kChannels;
        words += kGroupPixels * kWordBytes;
    }
    return x;
}

// A pixel's bytes A, R, G, B read as the 32-bit lane A | R << 8 | G << 16 | B << 24, which holds
// red's top 5 bits at 15-11 already, green's top 6 at 23-18 and blue's top 5 at 31-27. The word
// is sign-extended to the lane so that the signed pack keeps its 16 bits as they are.
__m128i Rgb565Lanes(__m128i lifted) {
    const __m128i red = _mm_and_si128(lifted, _mm_set1_epi32(0xF800));
    const __m128i green = _mm_and_si128(_mm_srli_epi32(lifted, 13), _mm_set1_epi32(0x07E0));
    const __m128i blue = _mm_srli_epi32(lifted, 27);
    const __m128i word = _mm_or_si128(_mm_or_si128(red, green), blue);
    return _mm_srai_epi32(_mm_slli_epi32(word, 16), 16);
}

uint32_t EncodeRgb565Groups(const uint8_t*& argb, uint32_t width, const RowOffsets& offsets,
                            uint8_t*& words) {
    const __m128i lift = _mm_load_si128(reinterpret_cast<const __m128i*>(offsets.perByte));
    uint32_t x = 0;
    for (; x + kGroupPixels <= width; x += kGroupPixels) {
        const __m128i first = LiftedRgb565(argb, lift);
        const __m128i second = LiftedRgb565(argb + kGroupBytes, lift);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(words),
                         _mm_packs_epi32(Rgb565Lanes(first), Rgb565Lanes(second)));
        argb += kGroupPixels * kChannels;
        words += kGroupPixels * kWordBytes;
    }
    return x;
}
#else
uint32_t EncodeArgb4444Groups(const uint8_t*&, uint32_t, const RowOffsets&, uint8_t*&) {
    return 0;
}
uint32_t EncodeRgb565Groups(const uint8_t*&, uint32_t, const RowOffsets&, uint8_t*&) {
    return 0;
}
#endif

void StoreWord(uint16_t word, uint8_t* bytes) {
    bytes[0] = static_cast<uint8_t>(word);
    bytes[1] = static_cast<uint8_t>(word >> 8);
}

}  // namespace

// Groups start at multiples of four, so the offsets line up with the columns; the pixels that
// do not fill a group are encoded one by one.
void EncodeArgb4444Row(const uint8_t* argb, uint32_t width, uint32_t y, uint8_t* words) {
    const RowOffsets offsets = OffsetsOfRow(y, kArgb4444Shifts);
    for (uint32_t x = EncodeArgb4444Groups(argb, width, offsets, words); x < width; ++x) {
        StoreWord(EncodeArgb4444(argb[0], argb[1], argb[2], argb[3], y, x), words);
        argb += kChannels;
        words += kWordBytes;
    }
}

void EncodeRgb565Row(const uint8_t* argb, uint32_t width, uint32_t y, uint8_t* words) {
    const RowOffsets offsets = OffsetsOfRow(y, kRgb565Shifts);
    for (uint32_t x = EncodeRgb565Groups(argb, width, offsets, words); x < width; ++x) {
        StoreWord(EncodeRgb565(argb[1], argb[2], argb[3], y, x), words);
        argb += kChannels;
        words += kWordBytes;
    }
}

}  // namespace tessel
