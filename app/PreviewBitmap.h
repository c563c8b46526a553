#pragma once

#include <wx/bitmap.h>

#include "ImageRecord.h"

// The bitmap the preview shows for an ARGB4444 picture of non-zero size: every pixel decoded
// into two malloc'd buffers (colour and alpha) that a wxImage takes over, made into a bitmap
// that keeps the alpha. An invalid bitmap when either allocation fails. Needs a running
// toolkit (a display).
wxBitmap DecodeToBitmap(const tessel::ImageRecord& record);
