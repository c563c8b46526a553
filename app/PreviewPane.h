#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/panel.h>

#include "ImageRecord.h"

// The preview's ground, red, green and blue alike: the pane's colour, and what shows through
// wherever a picture is transparent or absent.
inline constexpr unsigned char kPreviewGreyLevel = 128;

// The pane that shows the picture on show, centred over the grey ground and magnified by whole
// steps. It keeps the picture as a bitmap and paints it whenever the system asks: on GTK3 a pane
// can only be drawn reliably from its own paint events.
class PreviewPane : public wxPanel {
public:
    explicit PreviewPane(wxWindow* parent);

    // Shows `record` (a picture the program can edit), or plain ground for null or an empty
    // picture.
    void ShowPicture(const tessel::ImageRecord* record);

    void ZoomIn();
    void ZoomOut();
    void ActualSize();
    // How many screen pixels show one picture pixel across.
    int Zoom() const { return m_zoom; }

    // What the pane shows, painted into an image of its client size.
    wxImage Render() const;

private:
    void SetZoom(int zoom);
    void OnPaint(wxPaintEvent& event);
    void PaintInto(wxDC& dc) const;

    // Invalid while the pane shows plain ground.
    wxBitmap m_bitmap;
    int m_zoom = 1;
};
