#include "pixels/PictureHash.h"

#include <cstddef>

namespace tessel {

namespace {

constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
constexpr size_t kStep = sizeof(uint64_t);

// Assembled from its bytes, so that a hash written into a theme file on one machine is the one
// another machine computes; compilers make one load of the eight-byte form on a little-endian
// host.
uint64_t ReadLe64(const uint8_t* bytes) {
    return uint64_t{bytes[0]} | uint64_t{bytes[1]} << 8 | uint64_t{bytes[2]} << 16 |
           uint64_t{bytes[3]} << 24 | uint64_t{bytes[4]} << 32 | uint64_t{bytes[5]} << 40 |
           uint64_t{bytes[6]} << 48 | uint64_t{bytes[7]} << 56;
}

// The last bytes of a row, fewer than eight.
uint64_t ReadLeTail(const uint8_t* bytes, size_t count) {
    uint64_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        value |= uint64_t{bytes[i]} << (8 * i);
    }
    return value;
}

}  // namespace

uint64_t HashOfPictureWords(const ImageRecord& record) {
    // The sides are at most 1024, the known format codes 16 bits.
    const uint64_t shape =
        uint64_t{record.format} << 32 | uint64_t{record.width} << 16 | record.height;
    uint64_t hash = shape * kMultiplier;
    const auto mix = [&hash](uint64_t value) {
        hash = (hash ^ value) * kMultiplier;
        hash ^= hash >> 29;
    };
    const size_t rowBytes = size_t{record.width} * format::kBytesPerPixelWord;
    for (uint32_t y = 0; y < record.height; ++y) {
        const uint8_t* row = record.pixels + record.WordOffset(0, y);
        size_t i = 0;
        for (; i + kStep <= rowBytes; i += kStep) {
            mix(ReadLe64(row + i));
        }
        mix(ReadLeTail(row + i, rowBytes - i));
    }
    return hash;
}

}  // namespace tessel
