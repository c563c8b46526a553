/*
 * Decides from a record's format code how its pixels are laid out, and whether the picture may be
 * edited. The name, the choice and the access all rest on LayoutOfFormat, so a new layout starts
 * there.
 */
#include "PictureFormat.h"

#include "FirmwareFormat.h"

namespace tessel {

PixelLayout LayoutOfFormat(uint32_t formatCode) {
    switch (formatCode) {
        case format::kFormatArgb4444:
            return PixelLayout::kArgb4444;
        case format::kFormatRgb565:
            return PixelLayout::kRgb565;
        default:
            return PixelLayout::kUnknown;
    }
}

bool LayoutHasAlpha(PixelLayout layout) {
    return layout == PixelLayout::kArgb4444;
}

const char* FormatName(uint32_t formatCode) {
    switch (LayoutOfFormat(formatCode)) {
        case PixelLayout::kArgb4444:
            return "ARGB4444";
        case PixelLayout::kRgb565:
            return "RGB565";
        case PixelLayout::kUnknown:
            break;
    }
    // Null for a code without a known layout, including the accepted codes 1, 2 and 4, so callers
    // must test the result.
    return nullptr;
}

bool IsAcceptedFormat(uint32_t formatCode) {
    for (const uint32_t accepted : format::kAcceptedFormats) {
        if (formatCode == accepted) {
            return true;
        }
    }
    return false;
}

// ARGB4444 is chosen under any setting, RGB565 only under kAll.
bool IsChosenFormat(uint32_t formatCode, PictureFormats formats) {
    switch (LayoutOfFormat(formatCode)) {
        case PixelLayout::kArgb4444:
            return true;
        case PixelLayout::kRgb565:
            return formats == PictureFormats::kAll;
        case PixelLayout::kUnknown:
            break;
    }
    return false;
}

PictureAccess AccessToPicture(const ImageRecord& record, PictureFormats formats) {
    // The format is asked first: an unchosen format is reported as such even when its pixels also
    // run past the end.
    if (!IsChosenFormat(record.format, formats)) {
        return PictureAccess::kFormatNotChosen;
    }
    return record.pixelWordsInBuffer ? PictureAccess::kEditable : PictureAccess::kPixelsPastTheEnd;
}

}  // namespace tessel
