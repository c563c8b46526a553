#pragma once

// The colour conversions that narrow each channel to the steps its word stores, the steps being
// what the word decodes to (a value v of n bits widens by repeating its bits, as ARGB4444's
// v * 17 does). They work from a format's channel bits alone, so every format of the table gets
// them without code of its own.

#include <cstdint>

#include "model/ImageRecord.h"
#include "pixels/Argb4444.h"
#include "pixels/ArgbPixels.h"

namespace tessel {

// How many bits of each channel a word keeps, packed from the top in the order alpha, red,
// green, blue, blue ending at bit 0. A format without alpha has 0 alpha bits.
struct ChannelBits {
    uint8_t alpha;
    uint8_t red;
    uint8_t green;
    uint8_t blue;
};

// The 8-bit value that the n-bit value `step` stands for.
uint8_t StepLevel(unsigned bits, unsigned step);

// `width` words of one row, little-endian as the firmware stores them, widened to 8 bits per
// channel; a word without alpha gives 255.
void DecodeRowWith(const ChannelBits& bits, const uint8_t* words, uint32_t width, Argb8* row);

// Whole pictures, `pixels` having the picture's size; only `width` words of each row are written.
// Classic is EncodeArgb4444's rule for any channel bits: each channel lifted by half of its own
// step, scaled from the pixel's entry of the dither table, then cut to its bits; a pixel the
// word stores exactly is not lifted.
void EncodeClassicWith(const ChannelBits& bits, const ArgbPixels& pixels, ImageRecord& picture);
void EncodeOrderedWith(const ChannelBits& bits, const ArgbPixels& pixels, ImageRecord& picture);
void EncodeNearestWith(const ChannelBits& bits, const ArgbPixels& pixels, ImageRecord& picture);
void EncodeDiffusedWith(const ChannelBits& bits, const ArgbPixels& pixels, ImageRecord& picture);

// The same as entries of the picture format table, one function per format.
template <const ChannelBits& kBits>
void DecodeRow(const uint8_t* words, uint32_t width, Argb8* row) {
    DecodeRowWith(kBits, words, width, row);
}
template <const ChannelBits& kBits>
void EncodeClassic(const ArgbPixels& pixels, ImageRecord& picture) {
    EncodeClassicWith(kBits, pixels, picture);
}
template <const ChannelBits& kBits>
void EncodeOrdered(const ArgbPixels& pixels, ImageRecord& picture) {
    EncodeOrderedWith(kBits, pixels, picture);
}
template <const ChannelBits& kBits>
void EncodeNearest(const ArgbPixels& pixels, ImageRecord& picture) {
    EncodeNearestWith(kBits, pixels, picture);
}
template <const ChannelBits& kBits>
void EncodeDiffused(const ArgbPixels& pixels, ImageRecord& picture) {
    EncodeDiffusedWith(kBits, pixels, picture);
}

}  // namespace tessel
