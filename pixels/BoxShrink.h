#pragma once

// Shrinking a picture too large to hold decoded by a whole factor while its rows arrive: each
// block of factor x factor pixels becomes one, averaged in linear light with each colour weighted
// by its alpha, as the fitting that scales it afterwards weighs them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Expected.h"
#include "pixels/ArgbPixels.h"

namespace tessel {

class BoxShrink {
public:
    // The largest factor: the sums of a block of this many pixels a side still fit 32 bits.
    static constexpr uint32_t kMaxFactor = 16;

    // A picture of `width` x `height` (both above 0) shrunk by `factor` (2 to kMaxFactor) to
    // ceil(width / factor) x ceil(height / factor), a block at the right or bottom edge averaging
    // the pixels it has. With `rowsInOrder`, every row arrives once and from the top down, and
    // only one row of blocks is summed at a time; otherwise (the passes of an interlaced PNG),
    // the sums of every block are kept. Fails only when memory runs out (kOutOfMemory).
    static Expected<BoxShrink> Start(uint32_t width, uint32_t height, uint32_t factor,
                                     bool rowsInOrder);

    // `count` pixels of row `y`, four bytes A, R, G, B each, at the columns first, first + step,
    // first + 2 * step, ... of the picture.
    void Add(uint32_t y, uint32_t first, uint32_t step, const uint8_t* argb, uint32_t count);

    // The shrunk picture, once every pixel has been added.
    ArgbPixels Finish();

private:
    struct Sums {
        uint32_t alpha = 0;
        // Each colour in linear light (16 bits) times the pixel's alpha.
        uint32_t red = 0;
        uint32_t green = 0;
        uint32_t blue = 0;
    };

    BoxShrink() = default;
    // Averages the sums of block row `blockRow` into the shrunk picture.
    void WriteBlockRow(uint32_t blockRow, const Sums* sums);

    uint32_t m_width = 0;
    uint32_t m_height = 0;
    uint32_t m_factor = 1;
    bool m_rowsInOrder = true;
    // In order: the block row being summed.
    uint32_t m_blockRow = 0;
    std::vector<Sums> m_sums;
    ArgbPixels m_shrunk;
};

}  // namespace tessel
