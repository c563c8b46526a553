#pragma once

// What a picture is: which format codes the program can show and write, and how their words hold
// the pixels. Every part that lists, shows, exports or replaces pictures asks here, so a new
// format is one more case in these switches.

#include <cstdint>

#include "ImageRecord.h"

namespace tessel {

// How a picture's 16-bit words hold its pixels. Formats without a known layout are mapped by the
// loader and otherwise left alone.
enum class PixelLayout {
    kUnknown,
    kArgb4444,
    kRgb565,
};

PixelLayout LayoutOfFormat(uint32_t formatCode);

// Whether the words of the layout keep an alpha channel; a layout without one shows every pixel
// opaque and drops the alpha of what is written into it.
bool LayoutHasAlpha(PixelLayout layout);

// The short name of a format with a known layout ("ARGB4444", "RGB565"), or null.
const char* FormatName(uint32_t formatCode);

// Whether the loader maps a record of this code at all.
bool IsAcceptedFormat(uint32_t formatCode);

// Which of the known formats the user works with. By default only ARGB4444 pictures are listed,
// shown and replaced; the user may ask for every format whose layout is known.
enum class PictureFormats {
    kArgb4444Only,
    kAll,
};

// Whether pictures of this code are shown and written when `formats` are chosen.
bool IsChosenFormat(uint32_t formatCode, PictureFormats formats);

// Whether a mapped picture can be shown, exported and replaced, and if not, why.
enum class PictureAccess {
    kEditable,
    // A format that is left alone, or not among those chosen.
    kFormatNotChosen,
    // Of a chosen format, but some of its pixel words lie past the end of the firmware.
    kPixelsPastTheEnd,
};

PictureAccess AccessToPicture(const ImageRecord& record,
                              PictureFormats formats = PictureFormats::kArgb4444Only);

// A picture the program can show, export and replace under `formats`. The loader has checked
// every pixel word of such a record against the buffer, so its words can be read and written
// without further test.
inline bool IsEditablePicture(const ImageRecord& record,
                              PictureFormats formats = PictureFormats::kArgb4444Only) {
    return AccessToPicture(record, formats) == PictureAccess::kEditable;
}

}  // namespace tessel
