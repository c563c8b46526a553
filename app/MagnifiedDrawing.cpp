#include "app/MagnifiedDrawing.h"

#include <algorithm>

#include <wx/image.h>

namespace {

// The picture pixels [first, end) along one axis whose magnified squares reach into [0, area).
struct VisibleSpan {
    int first;
    int end;
};

VisibleSpan VisiblePixels(int origin, int pictureLength, int areaLength, int zoom) {
    const int first = origin < 0 ? -origin / zoom : 0;
    const int beyondArea = areaLength - origin;
    const int end = beyondArea <= 0 ? 0 : std::min(pictureLength, (beyondArea + zoom - 1) / zoom);
    return {first, end};
}

}  // namespace

// The toolkit's own nearest-neighbour rescale rounds its step down, which gives some pixels one
// column too few at 3 x and 6 x.
wxImage Magnify(const wxImage& picture, int zoom) {
    const int width = picture.GetWidth();
    const int height = picture.GetHeight();
    wxImage magnified(width * zoom, height * zoom, false);
    const bool hasAlpha = picture.HasAlpha();
    if (hasAlpha) {
        magnified.InitAlpha();
    }
    const unsigned char* rgb = picture.GetData();
    const unsigned char* alpha = picture.GetAlpha();
    unsigned char* outRgb = magnified.GetData();
    unsigned char* outAlpha = magnified.GetAlpha();
    const size_t outWidth = static_cast<size_t>(width) * zoom;
    for (int y = 0; y < height * zoom; ++y) {
        const size_t row = static_cast<size_t>(y / zoom) * width;
        for (size_t x = 0; x < outWidth; ++x) {
            const size_t from = row + x / zoom;
            const size_t to = static_cast<size_t>(y) * outWidth + x;
            std::copy_n(rgb + 3 * from, 3, outRgb + 3 * to);
            if (hasAlpha) {
                outAlpha[to] = alpha[from];
            }
        }
    }
    return magnified;
}

void DrawMagnified(wxDC& dc, const wxBitmap& picture, const wxPoint& origin, int zoom) {
    // Only the part that shows is magnified: a large picture at 8 x would otherwise need a
    // bitmap of 64 times its size.
    const wxSize area = dc.GetSize();
    const VisibleSpan across = VisiblePixels(origin.x, picture.GetWidth(), area.GetWidth(), zoom);
    const VisibleSpan down = VisiblePixels(origin.y, picture.GetHeight(), area.GetHeight(), zoom);
    if (across.first >= across.end || down.first >= down.end) {
        return;
    }
    const wxRect part(across.first, down.first, across.end - across.first, down.end - down.first);
    const wxImage magnified = Magnify(picture.GetSubBitmap(part).ConvertToImage(), zoom);
    dc.DrawBitmap(wxBitmap(magnified, -1), origin.x + part.GetX() * zoom,
                  origin.y + part.GetY() * zoom, false);
}
