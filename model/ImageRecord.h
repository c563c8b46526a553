#pragma once

#include <cstdint>

#include "model/ByteOrder.h"
#include "model/FirmwareFormat.h"

namespace tessel {

// One picture of the firmware: the fields of its header and a view of its pixel words inside the
// firmware's buffer. The header never changes after loading, so its fields are kept decoded; the
// pixels are read and written in place.
struct ImageRecord {
    uint32_t format = 0;
    uint16_t stride = 0;  // bytes from one row to the next; rows are stride / 2 whole words apart
    uint32_t height = 0;
    uint32_t width = 0;
    uint8_t* pixels = nullptr;  // the first pixel row, inside the firmware's buffer
    // Set by the loader: every 16-bit word that x below `width` and y below `height` address
    // lies inside the buffer. Only such a record of a format in the picture format table may be
    // read or written through PixelWord and SetPixelWord.
    bool pixelWordsInBuffer = false;

    uint32_t WordsPerRow() const { return stride / format::kBytesPerPixelWord; }

    uint16_t PixelWord(uint32_t x, uint32_t y) const { return ReadLe16(pixels, WordOffset(x, y)); }
    void SetPixelWord(uint32_t x, uint32_t y, uint16_t word) {
        WriteLe16(pixels, WordOffset(x, y), word);
    }

    size_t WordOffset(uint32_t x, uint32_t y) const {
        return (static_cast<size_t>(y) * WordsPerRow() + x) * format::kBytesPerPixelWord;
    }
};

}  // namespace tessel
