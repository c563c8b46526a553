#pragma once

// A picture's words to 8-bit channels and back, row by row, in whatever layout its format has.
// Only pictures the program can edit (IsEditablePicture, under any choice of formats) may be
// passed.

#include <cstdint>

#include "Argb4444.h"
#include "ImageRecord.h"

namespace tessel {

// Row `y` of the picture widened to 8 bits per channel: `width` entries. A layout without alpha
// gives 255.
void DecodePictureRow(const ImageRecord& record, uint32_t y, Argb8* row);

// Row `y` of the picture from `width` pixels of 4 bytes A, R, G, B, dithered into the
// picture's words in place. Only `width` words of the row are written. A layout without alpha
// ignores the A bytes.
void EncodePictureRow(ImageRecord& record, uint32_t y, const uint8_t* argb);

}  // namespace tessel
