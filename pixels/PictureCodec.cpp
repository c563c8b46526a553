#include "PictureCodec.h"

#include <cassert>

#include "PictureFormat.h"
#include "Rgb565.h"
#include "RowDither.h"

namespace tessel {

void DecodePictureRow(const ImageRecord& record, uint32_t y, Argb8* row) {
    assert(record.pixelWordsInBuffer);
    switch (LayoutOfFormat(record.format)) {
        case PixelLayout::kArgb4444:
            for (uint32_t x = 0; x < record.width; ++x) {
                row[x] = DecodeArgb4444(record.PixelWord(x, y));
            }
            return;
        case PixelLayout::kRgb565:
            for (uint32_t x = 0; x < record.width; ++x) {
                row[x] = DecodeRgb565(record.PixelWord(x, y));
            }
            return;
        case PixelLayout::kUnknown:
            break;
    }
    assert(false && "only editable pictures are decoded");
}

void EncodePictureRow(ImageRecord& record, uint32_t y, const uint8_t* argb) {
    assert(record.pixelWordsInBuffer);
    uint8_t* words = record.pixels + record.WordOffset(0, y);
    switch (LayoutOfFormat(record.format)) {
        case PixelLayout::kArgb4444:
            // The row's first word is where SetPixelWord(0, y) would write; the others follow.
            EncodeArgb4444Row(argb, record.width, y, words);
            return;
        case PixelLayout::kRgb565:
            EncodeRgb565Row(argb, record.width, y, words);
            return;
        case PixelLayout::kUnknown:
            break;
    }
    assert(false && "only editable pictures are encoded");
}

}  // namespace tessel
