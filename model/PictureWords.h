#pragma once

// The bytes of a picture's pixel words, without the padding between its rows: what an edit of
// the picture changes, and all that undoing it needs to keep.

#include <cstdint>
#include <vector>

#include "model/ImageRecord.h"

namespace tessel {

using PictureWords = std::vector<uint8_t>;

// The words that x below `width` and y below `height` address, row after row. The record must be
// one whose words the loader checked against the buffer.
PictureWords CopyPictureWords(const ImageRecord& record);

// Exchanges the record's words with `words`: the same call undoes and redoes an edit.
void SwapPictureWords(ImageRecord& record, PictureWords& words);

bool PictureShowsWords(const ImageRecord& record, const PictureWords& words);

}  // namespace tessel
