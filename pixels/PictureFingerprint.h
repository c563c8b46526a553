#pragma once

// A small likeness of a picture: the mean of each channel over each cell of a grid of at most
// 8 x 8 cells. A theme file carries it for each of its pictures, so that a firmware whose
// picture was touched up a little can still be matched without the original firmware at hand.
// Two likenesses differ by about as much as the mean difference of the pictures themselves, or
// less (a touched pixel is averaged with its cell), so the threshold for similar pictures lets
// through every picture that is truly that close.

#include <cstdint>
#include <vector>

#include "model/ImageRecord.h"
#include "pixels/PictureFormat.h"

namespace tessel {

inline constexpr uint32_t kFingerprintCells = 8;
// A, R, G, B per cell.
inline constexpr uint32_t kFingerprintChannels = 4;

struct PictureFingerprint {
    uint32_t columns = 0;
    uint32_t rows = 0;
    // kFingerprintChannels bytes per cell, the cells row after row.
    std::vector<uint8_t> cells;

    bool operator==(const PictureFingerprint& other) const {
        return columns == other.columns && rows == other.rows && cells == other.cells;
    }
};

// The grid a picture of this size has: as many cells as it has pixels, up to 8 a side.
uint32_t FingerprintSide(uint32_t pictureSide);
// The number of bytes of a fingerprint of a picture of this size.
size_t FingerprintBytes(uint32_t width, uint32_t height);

// The fingerprint of an editable picture (IsEditablePicture); a layout without alpha gives 255.
PictureFingerprint FingerprintOf(const PictureFormatDescriptor& format, const ImageRecord& record);

// The mean difference per channel, in levels of 255, between two fingerprints of pictures of one
// size; alpha counts only for a format that stores it.
double FingerprintDifference(const PictureFingerprint& a, const PictureFingerprint& b,
                             bool withAlpha);

}  // namespace tessel
