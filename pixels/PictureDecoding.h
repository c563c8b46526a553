#pragma once

#include <cstdint>
#include <vector>

#include "model/ImageRecord.h"

namespace tessel {

// A picture widened to 8 bits per channel, as the preview and the PNG export show it.
struct DecodedPicture {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgb;    // 3 bytes a pixel, rows top to bottom, no padding
    std::vector<uint8_t> alpha;  // 1 byte a pixel
};

// Decodes into caller-owned buffers of width * height * 3 and width * height bytes.
// Only editable pictures (IsEditablePicture, under any choice of formats) may be passed.
void DecodePictureInto(const ImageRecord& record, uint8_t* rgb, uint8_t* alpha);

DecodedPicture DecodePicture(const ImageRecord& record);

}  // namespace tessel
