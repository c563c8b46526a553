#pragma once

// What a picture is: which format codes the program can show and write, and how their words hold
// the pixels. Every part that lists, shows, exports or replaces pictures asks here, so a new
// format is one more case in these switches.

#include <cstdint>
#include <string>

#include "ImageRecord.h"

namespace tessel {

// How a picture's 16-bit words hold its pixels. Formats without a known layout are mapped by the
// loader and otherwise left alone.
enum class PixelLayout {
    kUnknown,
    kArgb4444,
};

PixelLayout LayoutOfFormat(uint32_t formatCode);

// The format's name as people know it ("ARGB4444"), or its code in hexadecimal ("0x1") for a
// format without a known layout.
std::string FormatName(uint32_t formatCode);

// Whether the loader maps a record of this code at all.
bool IsAcceptedFormat(uint32_t formatCode);

// A picture the program can show, export and replace. The loader has checked every pixel word of
// such a record against the buffer, so its words can be read and written without further test.
inline bool IsEditablePicture(const ImageRecord& record) {
    return LayoutOfFormat(record.format) != PixelLayout::kUnknown;
}

}  // namespace tessel
