#pragma once

#include <cstdint>

namespace tessel {

// The first position p = pos, pos + 4, pos + 8, ... with p <= last whose 32-bit little-endian
// word equals `kind`, or UINT64_MAX when there is none. Reads words at positions up to `last`
// only; the caller guarantees that 4 bytes at `last` lie inside the buffer.
uint64_t FindKindWord(const uint8_t* data, uint64_t pos, uint64_t last, uint32_t kind);

}  // namespace tessel
