/*
 * Averages square blocks of pixels into single ones while the source rows stream in. Start
 * allocates the sums and the output, Add converts each colour to linear light and adds it, times
 * alpha, to its block, and WriteBlockRow divides the sums and encodes them back to sRGB. When rows
 * come in order, a single row of sums is reused, and Add writes it out as the next block row
 * begins; otherwise all sums wait for Finish. Finish moves the picture out, so it has to be the
 * last call.
 */
#include "pixels/BoxShrink.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <new>

namespace tessel {

namespace {

// Both the scale of linear values and the last index of the table in EncodedOf. An alpha-weighted
// average cannot exceed it, so lookups stay in range.
constexpr uint32_t kLinearSteps = 65535;

// sRGB's transfer function, one way and the other, on values from 0 to 1.
double ToLinear(double encoded) {
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}
double ToEncoded(double linear) {
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

const std::array<uint16_t, 256>& LinearOf() {
    static const std::array<uint16_t, 256> table = [] {
        std::array<uint16_t, 256> values{};
        for (size_t i = 0; i < values.size(); ++i) {
            values[i] = static_cast<uint16_t>(std::lround(ToLinear(i / 255.0) * kLinearSteps));
        }
        return values;
    }();
    return table;
}

const std::vector<uint8_t>& EncodedOf() {
    static const std::vector<uint8_t> table = [] {
        std::vector<uint8_t> values(kLinearSteps + 1);
        for (size_t i = 0; i < values.size(); ++i) {
            values[i] = static_cast<uint8_t>(std::lround(
                std::clamp(ToEncoded(static_cast<double>(i) / kLinearSteps), 0.0, 1.0) * 255));
        }
        return values;
    }();
    return table;
}

// Rounds up without forming value + divisor - 1, which could wrap: 10 by 4 gives 2 + 1 = 3.
uint32_t CeilDiv(uint32_t value, uint32_t divisor) {
    return value / divisor + (value % divisor != 0 ? 1 : 0);
}

}  // namespace

Expected<BoxShrink> BoxShrink::Start(uint32_t width, uint32_t height, uint32_t factor,
                                     bool rowsInOrder) {
    assert(width > 0 && height > 0 && factor >= 2 && factor <= kMaxFactor);
    // At factor 16 the largest sum is 65535 * 255 * 256 = 4,278,124,800, just under the 32-bit
    // limit; 17 would overflow.
    static_assert(uint64_t{kLinearSteps} * 255 * kMaxFactor * kMaxFactor <= UINT32_MAX,
                  "a block's sums fit 32 bits");
    BoxShrink shrink;
    shrink.m_width = width;
    shrink.m_height = height;
    shrink.m_factor = factor;
    shrink.m_rowsInOrder = rowsInOrder;
    const uint32_t shrunkWidth = CeilDiv(width, factor);
    const uint32_t shrunkHeight = CeilDiv(height, factor);
    try {
        shrink.m_sums.resize(size_t{shrunkWidth} * (rowsInOrder ? 1 : shrunkHeight));
        // The bytes start uninitialised; WriteBlockRow has to fill each block row before the
        // picture is read.
        shrink.m_shrunk.bytes.reset(
            new uint8_t[size_t{shrunkWidth} * shrunkHeight * ArgbPixels::kBytesPerPixel]);
    } catch (const std::bad_alloc&) {
        return Failure(ErrorCode::kOutOfMemory);
    }
    shrink.m_shrunk.width = shrunkWidth;
    shrink.m_shrunk.height = shrunkHeight;
    // Made now, before the rows: the first use builds them.
    LinearOf();
    EncodedOf();
    return shrink;
}

void BoxShrink::Add(uint32_t y, uint32_t first, uint32_t step, const uint8_t* argb,
                    uint32_t count) {
    assert(y < m_height && step > 0 &&
           (count == 0 || first + uint64_t{step} * (count - 1) < m_width));
    const uint32_t blockRow = y / m_factor;
    Sums* row = m_sums.data();
    if (m_rowsInOrder) {
        assert(blockRow >= m_blockRow && "rows arrive from the top down");
        // With factor 4, row 4 opens block row 1, so the sums of rows 0 to 3 are written before
        // they are cleared. The last block row has no successor to trigger this; Finish writes it.
        if (blockRow != m_blockRow) {
            WriteBlockRow(m_blockRow, row);
            std::fill(m_sums.begin(), m_sums.end(), Sums{});
            m_blockRow = blockRow;
        }
    } else {
        row += size_t{blockRow} * m_shrunk.width;
    }
    const std::array<uint16_t, 256>& linear = LinearOf();
    uint32_t x = first;
    for (uint32_t i = 0; i < count; ++i, x += step, argb += ArgbPixels::kBytesPerPixel) {
        Sums& block = row[x / m_factor];
        const uint32_t alpha = argb[0];
        block.alpha += alpha;
        block.red += linear[argb[1]] * alpha;
        block.green += linear[argb[2]] * alpha;
        block.blue += linear[argb[3]] * alpha;
    }
}

void BoxShrink::WriteBlockRow(uint32_t blockRow, const Sums* sums) {
    const std::vector<uint8_t>& encoded = EncodedOf();
    const uint32_t rowsInBlock = std::min(m_factor, m_height - blockRow * m_factor);
    uint8_t* out =
        m_shrunk.bytes.get() + size_t{blockRow} * m_shrunk.width * ArgbPixels::kBytesPerPixel;
    for (uint32_t column = 0; column < m_shrunk.width; ++column) {
        const Sums& block = sums[column];
        // Edge blocks count just the pixels they have: width 10 with factor 4 leaves 2 columns for
        // the third block. Dividing by the full 16 would fade the edge.
        const uint32_t pixels = std::min(m_factor, m_width - column * m_factor) * rowsInBlock;
        const auto colour = [&block, &encoded](uint32_t sum) {
            // A wholly transparent block has no weight to divide by and becomes 0. Otherwise
            // hidden colours don't count: opaque white beside a transparent pixel stays 255, while
            // alpha averages to 128.
            return block.alpha == 0 ? uint8_t{0}
                                    : encoded[(uint64_t{sum} + block.alpha / 2) / block.alpha];
        };
        out[0] = static_cast<uint8_t>((block.alpha + pixels / 2) / pixels);
        out[1] = colour(block.red);
        out[2] = colour(block.green);
        out[3] = colour(block.blue);
        out += ArgbPixels::kBytesPerPixel;
    }
}

ArgbPixels BoxShrink::Finish() {
    if (m_rowsInOrder) {
        WriteBlockRow(m_blockRow, m_sums.data());
    } else {
        for (uint32_t blockRow = 0; blockRow < m_shrunk.height; ++blockRow) {
            WriteBlockRow(blockRow, m_sums.data() + size_t{blockRow} * m_shrunk.width);
        }
    }
    m_sums = {};
    // A member is not moved implicitly on return, and the picture's unique_ptr cannot be copied.
    return std::move(m_shrunk);
}

}  // namespace tessel
