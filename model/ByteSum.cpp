#include "model/ByteSum.h"

#include <algorithm>

namespace tessel {

uint32_t SumBytes(const uint8_t* bytes, size_t length) {
    // Partition sums run over tens of MiB on every save and verify. A sum of bytes in 32 bits
    // within pieces that cannot overflow it is a loop the compiler turns into vector code; the
    // pieces add up modulo 2^32, as the checksum does. Hand-written SSE2 (psadbw) took tessel-cli
    // verify of a 64 MiB firmware from 27.9 to 26.5 ms, 5 % of the command: not worth its copy.
    constexpr size_t kPiece = size_t{1} << 16;  // 65,536 x 255 < 2^32
    uint32_t total = 0;
    for (size_t pos = 0; pos < length; pos += kPiece) {
        const size_t end = std::min(length, pos + kPiece);
        uint32_t piece = 0;
        for (size_t i = pos; i < end; ++i) {
            piece += bytes[i];
        }
        total += piece;
    }
    return total;
}

}  // namespace tessel
