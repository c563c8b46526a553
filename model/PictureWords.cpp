#include "model/PictureWords.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace tessel {

namespace {

size_t RowBytes(const ImageRecord& record) {
    return size_t{record.width} * format::kBytesPerPixelWord;
}

// Widened to size_t before multiplying. At 10 x 4 pixels a row takes 20 bytes and the picture 80.
size_t WordBytes(const ImageRecord& record) {
    return RowBytes(record) * record.height;
}

}  // namespace

PictureWords CopyPictureWords(const ImageRecord& record) {
    PictureWords words(WordBytes(record));
    const size_t rowBytes = RowBytes(record);
    for (uint32_t y = 0; y < record.height; ++y) {
        std::memcpy(words.data() + y * rowBytes, record.pixels + record.WordOffset(0, y), rowBytes);
    }
    return words;
}

void SwapPictureWords(ImageRecord& record, PictureWords& words) {
    assert(words.size() == WordBytes(record));
    const size_t rowBytes = RowBytes(record);
    for (uint32_t y = 0; y < record.height; ++y) {
        uint8_t* row = record.pixels + record.WordOffset(0, y);
        std::swap_ranges(row, row + rowBytes, words.data() + y * rowBytes);
    }
}

bool PictureShowsWords(const ImageRecord& record, const PictureWords& words) {
    // Checked first so that the row comparisons stay inside `words`; a different size counts as
    // different pixels, not as an error.
    if (words.size() != WordBytes(record)) {
        return false;
    }
    const size_t rowBytes = RowBytes(record);
    for (uint32_t y = 0; y < record.height; ++y) {
        if (std::memcmp(record.pixels + record.WordOffset(0, y), words.data() + y * rowBytes,
                        rowBytes) != 0) {
            return false;
        }
    }
    return true;
}

}  // namespace tessel
