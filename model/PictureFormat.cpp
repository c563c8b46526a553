#include "PictureFormat.h"

#include <cstdio>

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

std::string FormatName(uint32_t formatCode) {
    switch (LayoutOfFormat(formatCode)) {
        case PixelLayout::kArgb4444:
            return "ARGB4444";
        case PixelLayout::kUnknown:
            break;
    }
    char code[16];
    std::snprintf(code, sizeof code, "0x%x", formatCode);
    return code;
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
