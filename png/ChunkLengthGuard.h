#pragma once

// libpng 1.6 reports an ancillary chunk longer than png_set_chunk_malloc_max only as a warning,
// and then reads it into a zero-filled buffer of the length its header claims: a file of a few
// hundred bytes can cost gigabytes. The guard follows the chunks of the bytes as they are handed
// to the library and refuses such a chunk from its header, before any of it is read.

#include <cstddef>
#include <cstdint>

#include "base/Error.h"

namespace tessel {

class ChunkLengthGuard {
public:
    // Chunks of image data are streamed by the library in small pieces, so only the others are
    // held to `limit`.
    explicit ChunkLengthGuard(uint32_t limit) : m_limit(limit) {
        m_refusal.type.assign(kTypeBytes, ' ');
    }

    // Follows `length` more bytes of the file, which start after the signature. False once they
    // complete the header of a chunk over the limit; Refusal() then says which.
    bool Pass(const uint8_t* bytes, size_t length);
    const ChunkClaim& Refusal() const { return m_refusal; }

private:
    static constexpr size_t kLengthBytes = 4;
    static constexpr size_t kTypeBytes = 4;
    static constexpr size_t kHeaderBytes = 8;  // length, then type
    static constexpr uint32_t kCrcBytes = 4;

    bool CheckHeader();

    uint32_t m_limit;
    uint8_t m_header[kHeaderBytes] = {};
    size_t m_headerFill = 0;
    // Data and checksum bytes of the current chunk not yet passed.
    uint64_t m_bytesToNextHeader = 0;
    // Its type holds four letters from the start, so that handing it on inside the library's
    // callback copies them without an allocation.
    ChunkClaim m_refusal;
};

}  // namespace tessel
