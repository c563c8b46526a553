#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/panel.h>

#include "app/StateChange.h"
#include "app/Zoom.h"
#include "model/ImageRecord.h"

class WindowState;

// The preview's ground, red, green and blue alike: the pane's colour, and what shows through
// wherever a picture is transparent or absent.
inline constexpr unsigned char kPreviewGreyLevel = 128;

// A pane that shows a picture, centred over the grey ground (or a checkerboard) and magnified as
// the window's state chooses, which it observes; a picture larger than the pane gets scroll bars
// and can be dragged. It keeps the picture it was given as a bitmap and paints it whenever the
// system asks: on GTK3 a pane can only be drawn reliably from its own paint events.
class PreviewPane : public wxPanel, public StateObserver {
public:
    // Ctrl with the mouse wheel raises the menu commands `zoomInCommand` and `zoomOutCommand`.
    PreviewPane(wxWindow* parent, const WindowState& state, int zoomInCommand, int zoomOutCommand);

    // The zoom or the background changed.
    void StateChanged(StateChanges changes) override;

    // Shows `record` (a picture the program can edit), or plain ground for null or an empty
    // picture.
    void ShowPicture(const tessel::ImageRecord* record);
    // A line that says how to begin, shown over the ground while there is nothing to show; empty
    // for none.
    void SetHint(const wxString& hint);
    const wxString& Hint() const { return m_hint; }

    // How many screen pixels show one picture pixel across (above 1), or how many picture pixels
    // one screen pixel shows (Shrink, above 1 only for a picture fitted down).
    int Zoom() const { return CurrentScale().zoom; }
    int Shrink() const { return CurrentScale().shrink; }
    bool ShowsPicture() const { return m_bitmap.IsOk(); }

    // What the pane shows, its focus ring included, painted into an image of its client size.
    wxImage Render() const;

private:
    // The state's zoom, fitted to this pane where the picture is fitted.
    Scale CurrentScale() const;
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

    const WindowState& m_state;
    // Invalid while the pane shows plain ground.
    wxBitmap m_bitmap;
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
