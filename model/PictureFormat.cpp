#include "PictureFormat.h"

#include "FirmwareFormat.h"

namespace tessel {

PixelLayout LayoutOfFormat(uint32_t formatCode) {
    switch (formatCode) {
        case format::kFormatArgb4444:
            return PixelLayout::kArgb4444;
        default:
            return PixelLayout::kUnknown;
    }
}

bool IsAcceptedFormat(uint32_t formatCode) {
    for (const uint32_t accepted : format::kAcceptedFormats) {
        if (formatCode == accepted) {
            return true;
        }
    }
    return false;
}

}  // namespace tessel
