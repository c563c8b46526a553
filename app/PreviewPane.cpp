#include "app/PreviewPane.h"

#include <algorithm>
#include <limits>
#include <vector>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/rawbmp.h>

#include "app/MagnifiedDrawing.h"
#include "app/PreviewBitmap.h"
#include "app/ScreenReader.h"
#include "app/WindowState.h"
#include "pixels/PictureCodec.h"

namespace {

const wxSize kPreviewSize(640, 400);

// A frame `width` pixels wide just inside `area`, in whole pixels.
void PaintFrame(wxDC& dc, const wxRect& area, int width, const wxColour& colour) {
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour));
    dc.DrawRectangle(area.x, area.y, area.width, width);
    dc.DrawRectangle(area.x, area.GetBottom() + 1 - width, area.width, width);
    dc.DrawRectangle(area.x, area.y, width, area.height);
    dc.DrawRectangle(area.GetRight() + 1 - width, area.y, width, area.height);
}

// The widths of the focus ring's two lines, white then black.
constexpr int kFocusRingOuter = 2;
constexpr int kFocusRingInner = 1;
// How far a click on a scroll bar's arrow moves the picture.
constexpr int kScrollLine = 16;

const wxColour& GroundColour() {
    static const wxColour ground(kPreviewGreyLevel, kPreviewGreyLevel, kPreviewGreyLevel);
    return ground;
}

// Light enough that both read as background beside any picture, apart enough to tell them apart.
constexpr int kCheckerSquare = 8;
wxColour CheckerLight() {
    return wxColour(204, 204, 204);
}
wxColour CheckerDark() {
    return wxColour(153, 153, 153);
}

// Every `shrink`-th pixel across and down, alpha kept: nearest neighbour, as the magnified
// preview is.
wxImage ShrinkNearest(const wxImage& picture, int shrink) {
    const int width = std::max(1, picture.GetWidth() / shrink);
    const int height = std::max(1, picture.GetHeight() / shrink);
    wxImage shrunk(width, height, false);
    if (picture.HasAlpha()) {
        shrunk.InitAlpha();
    }
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int fromX = x * shrink;
            const int fromY = y * shrink;
            shrunk.SetRGB(x, y, picture.GetRed(fromX, fromY), picture.GetGreen(fromX, fromY),
                          picture.GetBlue(fromX, fromY));
            if (picture.HasAlpha()) {
                shrunk.SetAlpha(x, y, picture.GetAlpha(fromX, fromY));
            }
        }
    }
    return shrunk;
}

// Each half is rounded down on its own, so a picture larger than the pane gets negative
// coordinates and shows its middle.
wxPoint CentredOrigin(const wxSize& pane, const wxSize& picture) {
    return wxPoint(pane.GetWidth() / 2 - picture.GetWidth() / 2,
                   pane.GetHeight() / 2 - picture.GetHeight() / 2);
}

}  // namespace

void DecodeIntoBitmap(const tessel::ImageRecord& record, wxBitmap& bitmap) {
    const wxSize size(static_cast<int>(record.width), static_cast<int>(record.height));
    const bool reusable = bitmap.IsOk() && bitmap.GetSize() == size && bitmap.GetDepth() == 32 &&
                          bitmap.GetRefData()->GetRefCount() == 1;
    if (!reusable) {
        bitmap = wxBitmap();
        if (!bitmap.Create(size, 32)) {
            bitmap = wxBitmap();
            return;
        }
        bitmap.UseAlpha();
    }
    wxAlphaPixelData pixels(bitmap);
    if (!pixels) {
        bitmap = wxBitmap();
        return;
    }
    std::vector<tessel::Argb8> row(record.width);
    wxAlphaPixelData::Iterator rowStart(pixels);
    for (uint32_t y = 0; y < record.height; ++y) {
        tessel::DecodePictureRow(record, y, row.data());
        wxAlphaPixelData::Iterator pixel = rowStart;
        for (const tessel::Argb8& channels : row) {
            pixel.Red() = channels.red;
            pixel.Green() = channels.green;
            pixel.Blue() = channels.blue;
            pixel.Alpha() = channels.alpha;
            ++pixel;
        }
        rowStart.OffsetY(pixels, 1);
    }
}

PreviewPane::PreviewPane(wxWindow* parent, const WindowState& state, int zoomInCommand,
                         int zoomOutCommand)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, kPreviewSize,
              wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL, "panel"),
      m_state(state),
      m_zoomInCommand(zoomInCommand),
      m_zoomOutCommand(zoomOutCommand) {
    SetBackgroundColour(GroundColour());
    Bind(wxEVT_PAINT, &PreviewPane::OnPaint, this);
    Bind(wxEVT_MOUSEWHEEL, &PreviewPane::OnWheel, this);
    Bind(wxEVT_SCROLLWIN_TOP, &PreviewPane::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_BOTTOM, &PreviewPane::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEUP, &PreviewPane::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_LINEDOWN, &PreviewPane::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEUP, &PreviewPane::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_PAGEDOWN, &PreviewPane::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBTRACK, &PreviewPane::OnScroll, this);
    Bind(wxEVT_SCROLLWIN_THUMBRELEASE, &PreviewPane::OnScroll, this);
    Bind(wxEVT_SIZE, &PreviewPane::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &PreviewPane::OnDragStart, this);
    Bind(wxEVT_MOTION, &PreviewPane::OnDrag, this);
    Bind(wxEVT_LEFT_UP, &PreviewPane::OnDragEnd, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &PreviewPane::OnCaptureLost, this);
    // The keyboard can come here too, on its way round the window with Tab, and the pane shows
    // when it has it.
    SetCanFocus(true);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        Refresh();
        event.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        Refresh();
        event.Skip();
    });
    ResetScrolling();
}

wxSize PreviewPane::ShownSize() const {
    if (!m_bitmap.IsOk()) {
        return wxSize();
    }
    const Scale scale = CurrentScale();
    if (scale.shrink > 1) {
        return wxSize(std::max(1, m_bitmap.GetWidth() / scale.shrink),
                      std::max(1, m_bitmap.GetHeight() / scale.shrink));
    }
    return m_bitmap.GetSize() * scale.zoom;
}

wxPoint PreviewPane::ShownOrigin() const {
    const wxSize pane = GetClientSize();
    const wxSize shown = ShownSize();
    wxPoint origin = CentredOrigin(pane, shown);
    if (shown.GetWidth() > pane.GetWidth()) {
        origin.x = -m_scroll.x;
    }
    if (shown.GetHeight() > pane.GetHeight()) {
        origin.y = -m_scroll.y;
    }
    return origin;
}

void PreviewPane::ResetScrolling() {
    const wxSize shown = ShownSize();
    // Scroll bars take room, which can make the other direction need one too: settle both.
    for (int pass = 0; pass < 2; ++pass) {
        const wxSize pane = GetClientSize();
        const bool across = shown.GetWidth() > pane.GetWidth();
        const bool down = shown.GetHeight() > pane.GetHeight();
        // The middle in view, as the centred picture shows it.
        m_scroll.x = across ? shown.GetWidth() / 2 - pane.GetWidth() / 2 : 0;
        m_scroll.y = down ? shown.GetHeight() / 2 - pane.GetHeight() / 2 : 0;
        SetScrollbar(wxHORIZONTAL, m_scroll.x, across ? pane.GetWidth() : 0,
                     across ? shown.GetWidth() : 0);
        SetScrollbar(wxVERTICAL, m_scroll.y, down ? pane.GetHeight() : 0,
                     down ? shown.GetHeight() : 0);
    }
    Refresh();
}

void PreviewPane::ScrollTo(const wxPoint& position) {
    const wxSize pane = GetClientSize();
    const wxSize shown = ShownSize();
    m_scroll.x = std::clamp(position.x, 0, std::max(0, shown.GetWidth() - pane.GetWidth()));
    m_scroll.y = std::clamp(position.y, 0, std::max(0, shown.GetHeight() - pane.GetHeight()));
    SetScrollPos(wxHORIZONTAL, m_scroll.x);
    SetScrollPos(wxVERTICAL, m_scroll.y);
    Refresh();
}

void PreviewPane::OnScroll(wxScrollWinEvent& event) {
    const bool across = event.GetOrientation() == wxHORIZONTAL;
    const int page = across ? GetClientSize().GetWidth() : GetClientSize().GetHeight();
    const int current = across ? m_scroll.x : m_scroll.y;
    int next = current;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLLWIN_TOP) {
        next = 0;
    } else if (type == wxEVT_SCROLLWIN_BOTTOM) {
        next = std::numeric_limits<int>::max() / 2;
    } else if (type == wxEVT_SCROLLWIN_LINEUP) {
        next = current - kScrollLine;
    } else if (type == wxEVT_SCROLLWIN_LINEDOWN) {
        next = current + kScrollLine;
    } else if (type == wxEVT_SCROLLWIN_PAGEUP) {
        next = current - page;
    } else if (type == wxEVT_SCROLLWIN_PAGEDOWN) {
        next = current + page;
    } else {
        next = event.GetPosition();
    }
    ScrollTo(across ? wxPoint(next, m_scroll.y) : wxPoint(m_scroll.x, next));
}

void PreviewPane::OnSize(wxSizeEvent& event) {
    ResetScrolling();
    event.Skip();
}

void PreviewPane::OnDragStart(wxMouseEvent& event) {
    m_dragStart = event.GetPosition();
    m_dragScroll = m_scroll;
    if (!HasCapture()) {
        CaptureMouse();
    }
    event.Skip();
}

void PreviewPane::OnDrag(wxMouseEvent& event) {
    if (event.Dragging() && event.LeftIsDown() && HasCapture()) {
        ScrollTo(m_dragScroll + (m_dragStart - event.GetPosition()));
    }
    event.Skip();
}

void PreviewPane::OnDragEnd(wxMouseEvent& event) {
    if (HasCapture()) {
        ReleaseMouse();
    }
    event.Skip();
}

void PreviewPane::OnCaptureLost(wxMouseCaptureLostEvent&) {}

// Ctrl with the wheel is View, Zoom In or Zoom Out, sent as the menu sends it, so that the frame
// does whatever else those commands do. The wheel alone moves a picture larger than the pane by
// the lines a notch moves everywhere on the desktop; left to the toolkit, it would move it by
// three of the scroll bars' one-pixel steps.
void PreviewPane::OnWheel(wxMouseEvent& event) {
    if (event.GetWheelRotation() == 0 || event.GetWheelDelta() <= 0) {
        event.Skip();
        return;
    }
    if (event.ControlDown()) {
        wxCommandEvent zoom(wxEVT_MENU,
                            event.GetWheelRotation() > 0 ? m_zoomInCommand : m_zoomOutCommand);
        zoom.SetEventObject(this);
        ProcessWindowEvent(zoom);
        return;
    }
    // Shift turns the wheel across, as in every GTK and Windows view that scrolls both ways.
    const bool across = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL || event.ShiftDown();
    const wxSize pane = GetClientSize();
    const int page = across ? pane.GetWidth() : pane.GetHeight();
    const int lines = event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL ? event.GetColumnsPerAction()
                                                                       : event.GetLinesPerAction();
    const int notch = event.IsPageScroll() ? page : lines * kScrollLine;
    // A touchpad sends fractions of a notch; what they add up to is kept until it makes a pixel.
    m_wheelRest += static_cast<long long>(event.GetWheelRotation()) * notch;
    const int pixels = static_cast<int>(m_wheelRest / event.GetWheelDelta());
    m_wheelRest %= event.GetWheelDelta();
    // A vertical wheel turned up (positive) shows what is above; a horizontal one turned right
    // (positive) what is to the right.
    const int move = event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL ? -pixels : pixels;
    ScrollTo(across ? wxPoint(m_scroll.x + move, m_scroll.y)
                    : wxPoint(m_scroll.x, m_scroll.y + move));
}

void PreviewPane::ShowPicture(const tessel::ImageRecord* record) {
    if (record != nullptr && record->width > 0 && record->height > 0) {
        DecodeIntoBitmap(*record, m_bitmap);
    } else {
        m_bitmap = wxBitmap();
    }
    ResetScrolling();
}

void PreviewPane::SetHint(const wxString& hint) {
    m_hint = hint;
    // Drawn words reach no screen reader; told as what the pane holds, they do.
    DescribeToScreenReader(*this, hint);
    Refresh();
}

void PreviewPane::StateChanged(StateChanges changes) {
    if (changes & kZoomChanged) {
        ResetScrolling();
    } else if (changes & kBackgroundChanged) {
        Refresh();
    }
}

Scale PreviewPane::CurrentScale() const {
    if (!m_bitmap.IsOk()) {
        return m_state.Choices().zoom.chosen;
    }
    return ShownScale(m_state.Choices().zoom, GetClientSize(), m_bitmap.GetSize());
}

void PreviewPane::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    PaintInto(dc);
}

void PreviewPane::PaintFocusRing(wxDC& dc) const {
    // White outside, black inside: one of the two stands out from any ground and any picture,
    // where the theme's dotted line or its accent colour would vanish into the grey.
    const wxRect pane(GetClientSize());
    PaintFrame(dc, pane, kFocusRingOuter, *wxWHITE);
    PaintFrame(dc, wxRect(pane).Deflate(kFocusRingOuter), kFocusRingInner, *wxBLACK);
}

void PreviewPane::PaintInto(wxDC& dc) const {
    PaintPicture(dc);
    if (HasFocus()) {
        PaintFocusRing(dc);
    }
}

void PreviewPane::PaintPicture(wxDC& dc) const {
    dc.SetBackground(*wxTheBrushList->FindOrCreateBrush(GroundColour(), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    if (!m_bitmap.IsOk()) {
        if (!m_hint.empty()) {
            const wxSize text = dc.GetTextExtent(m_hint);
            dc.SetTextForeground(*wxWHITE);
            dc.DrawText(m_hint, CentredOrigin(GetClientSize(), text));
        }
        return;
    }
    const Scale scale = CurrentScale();
    const wxPoint origin = ShownOrigin();
    if (scale.shrink > 1) {
        const wxImage shrunk = ShrinkNearest(m_bitmap.ConvertToImage(), scale.shrink);
        if (m_state.Choices().checkerboard) {
            PaintCheckerboard(dc, wxRect(origin, shrunk.GetSize()));
        }
        dc.DrawBitmap(wxBitmap(shrunk, -1), origin, false);
        return;
    }
    if (m_state.Choices().checkerboard) {
        PaintCheckerboard(dc, wxRect(origin, m_bitmap.GetSize() * scale.zoom));
    }
    if (scale.zoom == 1) {
        dc.DrawBitmap(m_bitmap, origin, false);
    } else {
        DrawMagnified(dc, m_bitmap, origin, scale.zoom);
    }
}

void PreviewPane::PaintCheckerboard(wxDC& dc, const wxRect& area) const {
    const wxRect visible = area.Intersect(wxRect(GetClientSize()));
    if (visible.IsEmpty()) {
        return;
    }
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(CheckerLight(), wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(visible);
    dc.SetBrush(*wxTheBrushList->FindOrCreateBrush(CheckerDark(), wxBRUSHSTYLE_SOLID));
    // Squares are counted from the picture's corner, so they stay with it as it moves.
    const int firstColumn = (visible.x - area.x) / kCheckerSquare;
    const int firstRow = (visible.y - area.y) / kCheckerSquare;
    for (int row = firstRow; area.y + row * kCheckerSquare < visible.GetBottom() + 1; ++row) {
        for (int column = firstColumn; area.x + column * kCheckerSquare < visible.GetRight() + 1;
             ++column) {
            if ((row + column) % 2 == 1) {
                const wxRect square(area.x + column * kCheckerSquare, area.y + row * kCheckerSquare,
                                    kCheckerSquare, kCheckerSquare);
                dc.DrawRectangle(square.Intersect(visible));
            }
        }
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
