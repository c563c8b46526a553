#include "PreviewPane.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>

#include "MagnifiedDrawing.h"
#include "PictureDecoding.h"
#include "PreviewBitmap.h"

namespace {

const wxSize kPreviewSize(640, 400);
constexpr int kRgbBytesPerPixel = 3;

// Whole factors only, so that every picture pixel becomes a square of equal screen pixels.
constexpr std::array<int, 6> kZoomSteps = {1, 2, 3, 4, 6, 8};

const wxColour& GroundColour() {
    static const wxColour ground(kPreviewGreyLevel, kPreviewGreyLevel, kPreviewGreyLevel);
    return ground;
}

// Each half is rounded down on its own, so a picture larger than the pane gets negative
// coordinates and shows its middle.
wxPoint CentredOrigin(const wxSize& pane, const wxSize& picture) {
    return wxPoint(pane.GetWidth() / 2 - picture.GetWidth() / 2,
                   pane.GetHeight() / 2 - picture.GetHeight() / 2);
}

}  // namespace

// The image takes both malloc'd buffers over and frees them.
wxBitmap DecodeToBitmap(const tessel::ImageRecord& record) {
    const size_t pixels = size_t{record.width} * record.height;
    auto* rgb = static_cast<unsigned char*>(std::malloc(pixels * kRgbBytesPerPixel));
    auto* alpha = static_cast<unsigned char*>(std::malloc(pixels));
    if (rgb == nullptr || alpha == nullptr) {
        std::free(rgb);
        std::free(alpha);
        return wxBitmap();
    }
    tessel::DecodePictureInto(record, rgb, alpha);
    wxImage image(static_cast<int>(record.width), static_cast<int>(record.height), rgb, false);
    image.SetAlpha(alpha, false);
    return wxBitmap(image, -1);
}

PreviewPane::PreviewPane(wxWindow* parent)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, kPreviewSize, wxSUNKEN_BORDER, "panel") {
    SetBackgroundColour(GroundColour());
    Bind(wxEVT_PAINT, &PreviewPane::OnPaint, this);
}

void PreviewPane::ShowPicture(const tessel::ImageRecord* record) {
    m_bitmap = wxBitmap();
    if (record != nullptr && record->width > 0 && record->height > 0) {
        m_bitmap = DecodeToBitmap(*record);
    }
    Refresh();
}

void PreviewPane::ZoomIn() {
    const auto larger = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), m_zoom);
    SetZoom(larger != kZoomSteps.end() ? *larger : kZoomSteps.back());
}

void PreviewPane::ZoomOut() {
    const auto atLeast = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), m_zoom);
    SetZoom(atLeast != kZoomSteps.begin() ? *(atLeast - 1) : kZoomSteps.front());
}

void PreviewPane::ActualSize() {
    SetZoom(kZoomSteps.front());
}

void PreviewPane::SetZoom(int zoom) {
    m_zoom = zoom;
    // The kept picture is magnified as it is painted.
    Refresh();
}

void PreviewPane::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintInto(dc);
}

void PreviewPane::PaintInto(wxDC& dc) const {
    dc.SetBackground(*wxTheBrushList->FindOrCreateBrush(GroundColour(), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    if (!m_bitmap.IsOk()) {
        return;
    }
    const wxPoint origin = CentredOrigin(GetClientSize(), m_bitmap.GetSize() * m_zoom);
    if (m_zoom == 1) {
        dc.DrawBitmap(m_bitmap, origin, false);
    } else {
        DrawMagnified(dc, m_bitmap, origin, m_zoom);
    }
}

wxImage PreviewPane::Render() const {
    wxBitmap canvas(GetClientSize(), 24);
    {
        wxMemoryDC dc(canvas);
        PaintInto(dc);
    }
    return canvas.ConvertToImage();
}
