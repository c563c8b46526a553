#pragma once

#include <wx/bitmap.h>

#include "model/ImageRecord.h"

// Picture `record` (one the program can edit) scaled to fit a square of `side` pixels, its alpha
// kept: a larger one smoothed down, one of at most half the side magnified by the largest whole
// step that fits, one in between as it is. An invalid bitmap for an empty picture.
wxBitmap MakeThumbnail(const tessel::ImageRecord& record, int side);
