// The preview: the picture on show, centred at its stored size over the grey ground, and its
// size in the two fields.

#include <cstdlib>

#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include "FirmwareFormat.h"
#include "MagnifiedDrawing.h"
#include "MainWindow.h"
#include "PictureDecoding.h"
#include "PreviewBitmap.h"

namespace {

constexpr int kRgbBytesPerPixel = 3;
constexpr int kDecimal = 10;

const wxBrush& PreviewGroundBrush() {
    return *wxTheBrushList->FindOrCreateBrush(
        wxColour(kPreviewGreyLevel, kPreviewGreyLevel, kPreviewGreyLevel), wxBRUSHSTYLE_SOLID);
}

// Each half is rounded down on its own, so a picture larger than the panel gets negative
// coordinates and shows its middle.
wxPoint CentredOrigin(const wxSize& panel, const wxSize& picture) {
    return wxPoint(panel.GetWidth() / 2 - picture.GetWidth() / 2,
                   panel.GetHeight() / 2 - picture.GetHeight() / 2);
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

void MainWindow::OnImageSelected(wxCommandEvent&) {
    // An empty list leaves the value empty, which shows as ID 0.
    unsigned long parsed = 0;
    m_imageCombo->GetValue().ToULong(&parsed, kDecimal);
    m_currentId = static_cast<uint32_t>(parsed);
    DrawPreview(m_currentId);
}

// The preview panel paints the kept picture itself. Rebuilding it from here would never settle on
// GTK3: refreshing the panel repaints the frame too, which would rebuild it again.
void MainWindow::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
}

void MainWindow::DrawPreview(uint32_t id) {
    m_previewBitmap = wxBitmap();
    const tessel::ImageRecord* record = m_firmware ? m_firmware->GetImage(id) : nullptr;
    // Only ARGB4444 records are checked to lie wholly inside the firmware, so any other format
    // is shown like a missing picture.
    if (record == nullptr || record->format != tessel::format::kFormatArgb4444) {
        ShowPreviewSize(0, 0);
    } else {
        ShowPreviewSize(record->width, record->height);
        if (record->width > 0 && record->height > 0) {
            m_previewBitmap = DecodeToBitmap(*record);
        }
    }
    m_preview->Refresh();
}

void MainWindow::ShowPreviewSize(uint32_t width, uint32_t height) {
    m_widthText->SetValue(wxString::Format("%u", width));
    m_heightText->SetValue(wxString::Format("%u", height));
}

void MainWindow::OnPaintPreview(wxPaintEvent&) {
    wxPaintDC dc(m_preview);
    PaintPreview(dc);
}

void MainWindow::PaintPreview(wxDC& dc) const {
    dc.SetBackground(PreviewGroundBrush());
    dc.Clear();
    if (m_previewBitmap.IsOk()) {
        const wxPoint origin =
            CentredOrigin(m_preview->GetClientSize(), m_previewBitmap.GetSize() * m_zoom);
        if (m_zoom == 1) {
            dc.DrawBitmap(m_previewBitmap, origin, false);
        } else {
            DrawMagnified(dc, m_previewBitmap, origin, m_zoom);
        }
    }
}

wxImage MainWindow::RenderPreview() const {
    wxBitmap canvas(m_preview->GetClientSize(), 24);
    {
        wxMemoryDC dc(canvas);
        PaintPreview(dc);
    }
    return canvas.ConvertToImage();
}
