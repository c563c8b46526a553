#pragma once

#include <cstddef>
#include <cstdint>

namespace tessel {

// The sum of `length` bytes, each taken as 0 to 255, modulo 2^32.
uint32_t SumBytes(const uint8_t* bytes, size_t length);

}  // namespace tessel
