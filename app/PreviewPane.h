#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/panel.h>

#include "model/ImageRecord.h"

// The preview's ground, red, green and blue alike: the pane's colour, and what shows through
// wherever a picture is transparent or absent.
inline constexpr unsigned char kPreviewGreyLevel = 128;

// The pane that shows the picture on show, centred over the grey ground and magnified by whole
// steps; a picture larger than the pane gets scroll bars and can be dragged. It keeps the picture
// as a bitmap and paints it whenever the system asks: on GTK3 a pane can only be drawn reliably
// from its own paint events.
class PreviewPane : public wxPanel {
public:
    // Ctrl with the mouse wheel raises the menu commands `zoomInCommand` and `zoomOutCommand`.
    PreviewPane(wxWindow* parent, int zoomInCommand, int zoomOutCommand);

    // Shows `record` (a picture the program can edit), or plain ground for null or an empty
    // picture.
    void ShowPicture(const tessel::ImageRecord* record);
    // A line that says how to begin, shown over the ground while there is nothing to show; empty
    // for none.
    void SetHint(const wxString& hint);
    const wxString& Hint() const { return m_hint; }

    void ZoomIn();
    void ZoomOut();
    void ActualSize();
    // Actual size unless the picture is fitted: what every firmware opens at.
    void StartAtActualSize();
    // While on, each picture is scaled by whole steps to fill the pane, down as well as up.
    void SetZoomToFit(bool fit);
    bool ZoomsToFit() const { return m_fit; }
    // How many screen pixels show one picture pixel across (above 1), or how many picture pixels
    // one screen pixel shows (Shrink, above 1 only for a picture fitted down).
    int Zoom() const;
    int Shrink() const;
    // A light checkerboard under the picture instead of the plain ground, so that transparent
    // pixels can be told from grey ones.
    void SetCheckerboard(bool on);
    bool ShowsCheckerboard() const { return m_checkerboard; }
    bool ShowsPicture() const { return m_bitmap.IsOk(); }

    // What the pane shows, its focus ring included, painted into an image of its client size.
    wxImage Render() const;

private:
    struct Scale {
        int zoom = 1;
        int shrink = 1;
    };
    Scale CurrentScale() const;
    void SetScale(Scale scale);
    // The picture's size on screen at the current scale, and where its corner stands: centred
    // while it fits, else moved by the scroll position.
    wxSize ShownSize() const;
    wxPoint ShownOrigin() const;
    // After the picture, the scale or the pane's size changed: scroll bars for a picture larger
    // than the pane, its middle in view.
    void ResetScrolling();
    void ScrollTo(const wxPoint& position);
    void OnScroll(wxScrollWinEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnDragStart(wxMouseEvent& event);
    void OnDrag(wxMouseEvent& event);
    void OnDragEnd(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnWheel(wxMouseEvent& event);
    // The picture, and the focus ring while the pane has the keyboard.
    void PaintInto(wxDC& dc) const;
    void PaintPicture(wxDC& dc) const;
    void PaintFocusRing(wxDC& dc) const;
    void PaintCheckerboard(wxDC& dc, const wxRect& area) const;

    // Invalid while the pane shows plain ground.
    wxBitmap m_bitmap;
    // The scale chosen by hand, below 1x only when stepped down from a fitted picture.
    Scale m_scale;
    bool m_fit = false;
    bool m_checkerboard = false;
    wxString m_hint;
    // How far the picture is scrolled, in screen pixels from its left and top edges.
    wxPoint m_scroll;
    // Where a drag started, and the scroll position then.
    wxPoint m_dragStart;
    wxPoint m_dragScroll;
    // The wheel's turn that has not yet made a whole pixel, in notch fractions times pixels.
    long long m_wheelRest = 0;
    int m_zoomInCommand;
    int m_zoomOutCommand;
};
