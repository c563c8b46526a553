/*
 * Reduces a picture to a small grid of mean channel values and measures how far two such grids lie
 * apart. FingerprintOf decodes each row once, adds its pixels to the sums of their cells and
 * divides at the end, so the decoded picture is never held whole. FingerprintSide sets the grid
 * for both FingerprintOf and FingerprintBytes, which keeps the byte count in step with the cells.
 */
#include "pixels/PictureFingerprint.h"

#include <algorithm>
#include <cassert>

#include "pixels/PictureCodec.h"

namespace tessel {

uint32_t FingerprintSide(uint32_t pictureSide) {
    return std::min(pictureSide, kFingerprintCells);
}

size_t FingerprintBytes(uint32_t width, uint32_t height) {
    return size_t{FingerprintSide(width)} * FingerprintSide(height) * kFingerprintChannels;
}

PictureFingerprint FingerprintOf(const PictureFormatDescriptor& format, const ImageRecord& record) {
    PictureFingerprint fingerprint;
    fingerprint.columns = FingerprintSide(record.width);
    fingerprint.rows = FingerprintSide(record.height);
    const size_t cellCount = size_t{fingerprint.columns} * fingerprint.rows;
    std::vector<uint64_t> sums(cellCount * kFingerprintChannels, 0);
    std::vector<uint64_t> counts(cellCount, 0);
    // Cell column of each pixel column, worked out once: pixel x lies in cell x * columns / width.
    std::vector<uint32_t> cellOfColumn(record.width);
    for (uint32_t x = 0; x < record.width; ++x) {
        // At width 20 with 8 columns, x = 2 gives 16 / 20 = 0 and x = 3 gives 24 / 20 = 1, so
        // cells span two or three pixels. The product is taken in 64 bits so that it cannot
        // overflow.
        cellOfColumn[x] = static_cast<uint32_t>(uint64_t{x} * fingerprint.columns / record.width);
    }
    std::vector<Argb8> row(record.width);
    for (uint32_t y = 0; y < record.height; ++y) {
        DecodePictureRow(format, record, y, row.data());
        // The index of the grid row's first cell, so the inner loop has only to add the column.
        const size_t cellRow = static_cast<size_t>(uint64_t{y} * fingerprint.rows / record.height) *
                               fingerprint.columns;
        for (uint32_t x = 0; x < record.width; ++x) {
            const size_t cell = cellRow + cellOfColumn[x];
            uint64_t* sum = &sums[cell * kFingerprintChannels];
            sum[0] += row[x].alpha;
            sum[1] += row[x].red;
            sum[2] += row[x].green;
            sum[3] += row[x].blue;
            ++counts[cell];
        }
    }
    fingerprint.cells.resize(cellCount * kFingerprintChannels);
    for (size_t cell = 0; cell < cellCount; ++cell) {
        for (uint32_t channel = 0; channel < kFingerprintChannels; ++channel) {
            const size_t at = cell * kFingerprintChannels + channel;
            // Rounded to the nearest level; every cell holds at least one pixel.
            fingerprint.cells[at] =
                static_cast<uint8_t>((sums[at] + counts[cell] / 2) / counts[cell]);
        }
    }
    return fingerprint;
}

double FingerprintDifference(const PictureFingerprint& a, const PictureFingerprint& b,
                             bool withAlpha) {
    // Checks byte counts only, which grids of 2 x 4 and 4 x 2 share, so the caller must make sure
    // the picture sizes match.
    assert(a.cells.size() == b.cells.size() && "fingerprints of pictures of one size");
    // Alpha is channel 0 of each cell; starting at 1 keeps it out of both the sum and the divisor.
    const uint32_t firstChannel = withAlpha ? 0 : 1;
    uint64_t sum = 0;
    size_t values = 0;
    for (size_t cell = 0; cell + kFingerprintChannels <= a.cells.size();
         cell += kFingerprintChannels) {
        for (uint32_t channel = firstChannel; channel < kFingerprintChannels; ++channel) {
            const int difference = int{a.cells[cell + channel]} - int{b.cells[cell + channel]};
            sum += static_cast<uint64_t>(difference < 0 ? -difference : difference);
            ++values;
        }
    }
    // Two empty fingerprints give 0.0 instead of a division by zero.
    return values == 0 ? 0.0 : static_cast<double>(sum) / static_cast<double>(values);
}

}  // namespace tessel
