#include "app/StatusBar.h"

#include <algorithm>
#include <numeric>

#include <wx/frame.h>

namespace {

// Room for the field's border and padding around the text.
constexpr int kFieldPadding = 24;
constexpr int kEmptyFieldWidth = 8;
// What the toolkit leaves between a field's edge and its text, on each side.
constexpr int kTextMargin = 2;
// The share of the bar that the report keeps when the other fields would take more.
constexpr int kReportShareDivisor = 3;

}  // namespace

StatusBar::StatusBar(wxFrame* frame)
    : wxStatusBar(frame, wxID_ANY,
                  wxSTB_SIZEGRIP | wxSTB_ELLIPSIZE_MIDDLE | wxFULL_REPAINT_ON_RESIZE) {
    SetFieldsCount(kFieldCount);
    Bind(wxEVT_SIZE, &StatusBar::OnSize, this);
    Bind(wxEVT_MOTION, &StatusBar::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        UnsetToolTip();
        event.Skip();
    });
}

void StatusBar::ShowFields(const wxString& picture, const wxString& zoom, const wxString& changes) {
    SetStatusText(picture, kPictureField);
    SetStatusText(zoom, kZoomField);
    SetStatusText(changes, kChangesField);
    FitWidths();
}

bool StatusBar::Shortened(int field) const {
    wxRect rect;
    if (!GetFieldRect(field, rect)) {
        return false;
    }
    int room = rect.width - 2 * kTextMargin;
    if (field == kFieldCount - 1) {
        room -= GetSize().GetHeight();  // the size grip's corner
    }
    return GetTextExtent(GetStatusText(field)).GetWidth() > room;
}

void StatusBar::FitWidths() {
    int widths[kFieldCount] = {-1};
    for (int field = kPictureField; field < kFieldCount; ++field) {
        const wxString text = GetStatusText(field);
        widths[field] =
            text.empty() ? kEmptyFieldWidth : GetTextExtent(text).GetWidth() + kFieldPadding;
    }
    // The last field shares its corner with the size grip.
    widths[kFieldCount - 1] += GetSize().GetHeight();
    const int wanted = std::accumulate(widths + kPictureField, widths + kFieldCount, 0);
    const int room = GetSize().GetWidth() - GetSize().GetWidth() / kReportShareDivisor;
    if (wanted > room && room > 0) {
        for (int field = kPictureField; field < kFieldCount; ++field) {
            widths[field] = std::max(kEmptyFieldWidth, widths[field] * room / wanted);
        }
    }
    SetStatusWidths(kFieldCount, widths);
}

void StatusBar::OnSize(wxSizeEvent& event) {
    FitWidths();
    event.Skip();
}

void StatusBar::OnMotion(wxMouseEvent& event) {
#ifdef _WIN32
    // The native status bar of Windows does not say which field a point lies in.
    int field = wxNOT_FOUND;
    for (int i = 0; i < GetFieldsCount() && field == wxNOT_FOUND; ++i) {
        wxRect rect;
        if (GetFieldRect(i, rect) && rect.Contains(event.GetPosition())) {
            field = i;
        }
    }
#else
    const int field = GetFieldFromPoint(event.GetPosition());
#endif
    const wxString whole =
        field != wxNOT_FOUND && Shortened(field) ? GetStatusText(field) : wxString();
    if (whole.empty()) {
        UnsetToolTip();
    } else if (GetToolTipText() != whole) {
        SetToolTip(whole);
    }
    event.Skip();
}
