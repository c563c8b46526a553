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

// Whole pictures, `pixels` having the picture's size; only `width` words of each row are written.
void EncodeOrderedWith(const ChannelBits& bits, const ArgbPixels& pixels, ImageRecord& picture);
void EncodeNearestWith(const ChannelBits& bits, const ArgbPixels& pixels, ImageRecord& picture);
void EncodeDiffusedWith(const ChannelBits& bits, const ArgbPixels& pixels, ImageRecord& picture);

// The same as entries of the picture format table, one function per format.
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
