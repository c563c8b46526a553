#pragma once

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

// Draws `picture` magnified `zoom` times with nearest-neighbour scaling, its top-left corner at
// `origin` (which may lie outside the device context), blended over what is drawn already.
void DrawMagnified(wxDC& dc, const wxBitmap& picture, const wxPoint& origin, int zoom);

// `picture` with every pixel a square of `zoom` x `zoom`, alpha kept.
wxImage Magnify(const wxImage& picture, int zoom);
