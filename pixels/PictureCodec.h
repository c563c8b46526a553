#pragma once

// A picture's words to 8-bit channels and back, in whatever layout its format has. Only pictures
// the program can edit (IsEditablePicture, under any choice of formats) may be passed.

#include <cstdint>

#include "model/ImageRecord.h"
#include "pixels/Argb4444.h"
#include "pixels/ArgbPixels.h"
#include "pixels/DitherMode.h"
#include "pixels/PictureFormat.h"

namespace tessel {

// Row `y` of the picture widened to 8 bits per channel: `width` entries. A layout without alpha
// gives 255.
void DecodePictureRow(const PictureFormatDescriptor& format, const ImageRecord& record, uint32_t y,
                      Argb8* row);
// The same for a record whose format has not been looked up.
void DecodePictureRow(const ImageRecord& record, uint32_t y, Argb8* row);

// Every pixel of `pixels`, which has the picture's size, narrowed into the target's words in
// `mode`. Only `width` words of each row are written; a layout without alpha ignores alpha.
void EncodePicture(const PictureTarget& target, const ArgbPixels& pixels, DitherMode mode);

}  // namespace tessel
