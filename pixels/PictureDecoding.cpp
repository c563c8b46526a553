/*
 * Widens a picture into separate colour and alpha planes, one row at a time through a single
 * reused buffer; DecodePicture sizes the planes and DecodePictureInto fills them.
 */
#include "pixels/PictureDecoding.h"

#include <cassert>

#include "pixels/PictureCodec.h"

namespace tessel {

void DecodePictureInto(const ImageRecord& record, uint8_t* rgb, uint8_t* alpha) {
    const PictureFormatDescriptor* format = FindPictureFormat(record.format);
    assert(format != nullptr && "only editable pictures are decoded");
    std::vector<Argb8> row(record.width);
    // Runs on from row to row, so the planes are packed whatever padding the words have: at width
    // 10, row 2 starts at pixel 20, with its red at rgb[60].
    size_t pixel = 0;
    for (uint32_t y = 0; y < record.height; ++y) {
        DecodePictureRow(*format, record, y, row.data());
        for (const Argb8& channels : row) {
            rgb[3 * pixel] = channels.red;
            rgb[3 * pixel + 1] = channels.green;
            rgb[3 * pixel + 2] = channels.blue;
            alpha[pixel] = channels.alpha;
            ++pixel;
        }
    }
}

DecodedPicture DecodePicture(const ImageRecord& record) {
    DecodedPicture picture;
    picture.width = record.width;
    picture.height = record.height;
    const size_t pixels = size_t{record.width} * record.height;
    picture.rgb.resize(pixels * 3);
    picture.alpha.resize(pixels);
    DecodePictureInto(record, picture.rgb.data(), picture.alpha.data());
    return picture;
}

}  // namespace tessel
