#pragma once

// One number for a picture's format, size and words, the same on every machine: the matching
// compares pictures by it before it compares their words, and a theme file carries it for the
// pictures whose originals it does not carry.

#include <cstdint>

#include "model/ImageRecord.h"

namespace tessel {

// The words of every row, padding between rows left out, read as the firmware stores them
// (little-endian) eight bytes at a step, mixed with the format, width and height. The record must
// be one whose words the loader checked against the buffer.
uint64_t HashOfPictureWords(const ImageRecord& record);

}  // namespace tessel
