#pragma once

#include <wx/bitmap.h>

#include "model/ImageRecord.h"

// Picture `record` (one the program can edit) scaled down, never up, to fit a square of `side`
// pixels, its alpha kept. An invalid bitmap for an empty picture.
wxBitmap MakeThumbnail(const tessel::ImageRecord& record, int side);
