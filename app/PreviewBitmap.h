#pragma once

#include <wx/bitmap.h>

#include "model/ImageRecord.h"

// Puts every pixel of a picture of non-zero size, decoded, straight into `bitmap`, which keeps
// the alpha. A bitmap of the same size that nothing else shares is written over instead of made
// anew: a fresh 1024 x 1024 one is megabytes of new pages that fault in one by one, which cost
// ten times the decoding. Leaves an invalid bitmap when none can be made. Needs a running toolkit
// (a display).
void DecodeIntoBitmap(const tessel::ImageRecord& record, wxBitmap& bitmap);
