/*
 * Hands the rows of a picture, or all its pixels, to the decoder or encoder in its format's
 * descriptor, asserting first that its words lie in the buffer.
 */
#include "pixels/PictureCodec.h"

#include <cassert>

namespace tessel {

void DecodePictureRow(const PictureFormatDescriptor& format, const ImageRecord& record, uint32_t y,
                      Argb8* row) {
    assert(record.pixelWordsInBuffer && record.format == format.code);
    format.decodeRow(record.pixels + record.WordOffset(0, y), record.width, row);
}

// Searches the format table on each call, so a loop over rows should find the descriptor once and
// use the overload above.
void DecodePictureRow(const ImageRecord& record, uint32_t y, Argb8* row) {
    const PictureFormatDescriptor* format = FindPictureFormat(record.format);
    assert(format != nullptr && "only editable pictures are decoded");
    DecodePictureRow(*format, record, y, row);
}

void EncodePicture(const PictureTarget& target, const ArgbPixels& pixels, DitherMode mode) {
    assert(target.ok() && target.record->pixelWordsInBuffer);
    target.format->EncoderFor(mode)(pixels, *target.record);
}

}  // namespace tessel
