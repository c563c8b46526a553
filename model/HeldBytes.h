#pragma once

// The memory that holds a whole firmware file. A firmware of tens of MiB read into fresh memory
// spends most of its load in the kernel, faulting in one 4 KiB page after another; backed by
// 2 MiB pages the same bytes fault in 512 times less often. The bytes are a private copy: no
// other program can change them or take them away while they are held.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace tessel {

// Releases held bytes the way they were allocated: a mapping of `mappedLength` bytes, or the
// heap when that is 0.
struct HeldBytesRelease {
    size_t mappedLength = 0;
    void operator()(uint8_t* bytes) const;
};

using HeldBytes = std::unique_ptr<uint8_t[], HeldBytesRelease>;

// `size` bytes, not initialised. Throws std::bad_alloc when they cannot be had.
HeldBytes AllocateHeldBytes(size_t size);

}  // namespace tessel
