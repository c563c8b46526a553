#pragma once

// Firmware fields lie at arbitrary byte positions and are little-endian whatever the host is,
// so every field is assembled from its bytes instead of casting a struct over the buffer.

#include <cstddef>
#include <cstdint>

namespace tessel {

inline uint16_t ReadLe16(const uint8_t* data, size_t pos) {
    return static_cast<uint16_t>(data[pos] | (data[pos + 1] << 8));
}

inline uint32_t ReadLe32(const uint8_t* data, size_t pos) {
    return static_cast<uint32_t>(data[pos]) | (static_cast<uint32_t>(data[pos + 1]) << 8) |
           (static_cast<uint32_t>(data[pos + 2]) << 16) |
           (static_cast<uint32_t>(data[pos + 3]) << 24);
}

inline void WriteLe16(uint8_t* data, size_t pos, uint16_t value) {
    data[pos] = static_cast<uint8_t>(value);
    data[pos + 1] = static_cast<uint8_t>(value >> 8);
}

inline void WriteLe32(uint8_t* data, size_t pos, uint32_t value) {
    data[pos] = static_cast<uint8_t>(value);
    data[pos + 1] = static_cast<uint8_t>(value >> 8);
    data[pos + 2] = static_cast<uint8_t>(value >> 16);
    data[pos + 3] = static_cast<uint8_t>(value >> 24);
}

// True when `length` bytes starting at `pos` lie inside a buffer of `size` bytes. Written so that
// no sum can wrap: positions are 64-bit and the comparison subtracts from the known-larger side.
inline bool FitsInBuffer(uint64_t pos, uint64_t length, uint64_t size) {
    return length <= size && pos <= size - length;
}

}  // namespace tessel
