#include "app/Thumbnail.h"

#include <algorithm>

#include <wx/image.h>

#include "app/MagnifiedDrawing.h"
#include "pixels/PictureDecoding.h"

wxBitmap MakeThumbnail(const tessel::ImageRecord& record, int side) {
    if (record.width == 0 || record.height == 0) {
        return wxBitmap();
    }
    tessel::DecodedPicture decoded = tessel::DecodePicture(record);
    const int width = static_cast<int>(record.width);
    const int height = static_cast<int>(record.height);
    wxImage image(width, height, decoded.rgb.data(), true);
    image.SetAlpha(decoded.alpha.data(), true);
    const int longer = std::max(width, height);
    // A small picture grows by the largest whole step that fits, each of its pixels a square, as
    // the preview magnifies: smoothed, an 8 x 8 icon would be a blur.
    if (const int zoom = side / longer; zoom >= 2) {
        return wxBitmap(Magnify(image, zoom), -1);
    }
    const double scale = std::min(1.0, static_cast<double>(side) / longer);
    const int scaledWidth = std::max(1, static_cast<int>(width * scale));
    const int scaledHeight = std::max(1, static_cast<int>(height * scale));
    // The scaled image owns its pixels; the decoded buffers end with this call.
    const wxImage scaled = image.Scale(scaledWidth, scaledHeight, wxIMAGE_QUALITY_BOX_AVERAGE);
    return wxBitmap(scaled, -1);
}
