#include "model/ByteSum.h"

namespace tessel {

uint32_t SumBytes(const uint8_t* bytes, size_t length) {
    // Partition sums run over tens of MiB on every save and verify. Pieces of 256 bytes summed in
    // 16 bits cannot overflow (256 x 255 < 2^16), and that narrow inner loop is one the compiler
    // turns into vector code at -O2 already; the pieces add up modulo 2^32, as the checksum does.
    // Hand-written SSE2 (psadbw) was no faster: tessel-cli verify of a 64 MiB firmware took
    // 34.9 ms with it and 34.4 ms with this loop, which reads at 0.7 x the speed of memchr (row
    // "Checksumming every partition ... vs reading the same bytes once").
    constexpr size_t kPiece = 256;
    uint32_t total = 0;
    size_t pos = 0;
    for (; pos + kPiece <= length; pos += kPiece) {
        uint16_t piece = 0;
        for (size_t i = 0; i < kPiece; ++i) {
            piece = static_cast<uint16_t>(piece + bytes[pos + i]);
        }
        total += piece;
    }
    for (; pos < length; ++pos) {
        total += bytes[pos];
    }
    return total;
}

}  // namespace tessel
