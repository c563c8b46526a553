/*
 * Follows a PNG's chunks through a byte stream that may be cut at any place. Pass alternates
 * between two states held in the members: skipping the data and checksum of the current chunk, and
 * gathering the next header, which CheckHeader judges once its 8 bytes are there. The bytes must
 * come in file order and without gaps, since the position carries over from one call to the next.
 */
#include "png/ChunkLengthGuard.h"

#include <algorithm>
#include <cstring>

namespace tessel {

namespace {

constexpr char kImageData[] = "IDAT";
constexpr char kUnprintableMark = '?';

// Chunk types are four ASCII letters; anything else from the file is not put into a message.
char Printable(uint8_t byte) {
    const bool letter = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
    return letter ? static_cast<char>(byte) : kUnprintableMark;
}

}  // namespace

bool ChunkLengthGuard::Pass(const uint8_t* bytes, size_t length) {
    while (length > 0) {
        if (m_bytesToNextHeader > 0) {
            const size_t skipped =
                static_cast<size_t>(std::min<uint64_t>(m_bytesToNextHeader, length));
            m_bytesToNextHeader -= skipped;
            bytes += skipped;
            length -= skipped;
            continue;
        }
        const size_t taken = std::min(length, kHeaderBytes - m_headerFill);
        std::memcpy(m_header + m_headerFill, bytes, taken);
        m_headerFill += taken;
        bytes += taken;
        length -= taken;
        if (m_headerFill == kHeaderBytes && !CheckHeader()) {
            return false;
        }
    }
    return true;
}

bool ChunkLengthGuard::CheckHeader() {
    m_headerFill = 0;
    const uint32_t chunkLength = static_cast<uint32_t>(m_header[0]) << 24 |
                                 static_cast<uint32_t>(m_header[1]) << 16 |
                                 static_cast<uint32_t>(m_header[2]) << 8 | m_header[3];
    const uint8_t* type = m_header + kLengthBytes;
    static_assert(kLengthBytes + kTypeBytes == kHeaderBytes);
    // A length equal to the limit passes. The size less 1 leaves out the literal's closing zero,
    // so 4 bytes are compared.
    if (chunkLength > m_limit && std::memcmp(type, kImageData, sizeof kImageData - 1) != 0) {
        for (size_t i = 0; i < kTypeBytes; ++i) {
            m_refusal.type[i] = Printable(type[i]);
        }
        m_refusal.length = chunkLength;
        m_refusal.limit = m_limit;
        return false;
    }
    // Added in 64 bits: a claimed length of 0xFFFFFFFF plus 4 would wrap to 3 in 32 bits, and
    // chunk data would then be read as a header.
    m_bytesToNextHeader = uint64_t{chunkLength} + kCrcBytes;
    return true;
}

}  // namespace tessel
