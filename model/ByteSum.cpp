#include "model/ByteSum.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tessel {

uint32_t SumBytes(const uint8_t* bytes, size_t length) {
    // Partition sums run over tens of MiB on every save. The sum is accumulated in 64 bits and
    // only narrowed at the end, which is the same as summing modulo 2^32.
    uint64_t total = 0;
    size_t pos = 0;
#if defined(__SSE2__)
    // psadbw against zero adds 8 bytes into each 64-bit lane; two accumulators keep two loads in
    // flight. A lane cannot overflow: it would take 2^56 bytes.
    const __m128i zero = _mm_setzero_si128();
    __m128i lanesA = zero;
    __m128i lanesB = zero;
    for (; pos + 32 <= length; pos += 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + pos));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + pos + 16));
        lanesA = _mm_add_epi64(lanesA, _mm_sad_epu8(a, zero));
        lanesB = _mm_add_epi64(lanesB, _mm_sad_epu8(b, zero));
    }
    const __m128i lanes = _mm_add_epi64(lanesA, lanesB);
    total = static_cast<uint64_t>(_mm_cvtsi128_si64(lanes)) +
            static_cast<uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(lanes, lanes)));
#endif
    for (; pos < length; ++pos) {
        total += bytes[pos];
    }
    return static_cast<uint32_t>(total);
}

}  // namespace tessel
