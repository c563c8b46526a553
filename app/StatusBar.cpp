#include "app/StatusBar.h"

#include <algorithm>
#include <numeric>

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/translation.h>

#include "app/ScreenReader.h"
#include "app/StatusText.h"
#include "app/WindowState.h"
#include "pixels/PictureFormat.h"

namespace {

// Room for the field's border and padding around the text.
constexpr int kFieldPadding = 24;
constexpr int kEmptyFieldWidth = 8;
// What the toolkit leaves between a field's edge and its text, on each side.
constexpr int kTextMargin = 2;
// The share of the bar that the report keeps when the other fields would take more.
constexpr int kReportShareDivisor = 3;

}  // namespace

StatusBar::StatusBar(wxFrame* frame, const WindowState& state)
    : wxStatusBar(frame, wxID_ANY,
                  wxSTB_SIZEGRIP | wxSTB_ELLIPSIZE_MIDDLE | wxFULL_REPAINT_ON_RESIZE),
      m_state(state) {
    SetFieldsCount(kFieldCount);
    PresentToScreenReader(*this, ScreenReaderRole::kStatusBar, _("Status"));
    Bind(wxEVT_SIZE, &StatusBar::OnSize, this);
    Bind(wxEVT_MOTION, &StatusBar::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent& event) {
        UnsetToolTip();
        event.Skip();
    });
}

void StatusBar::StateChanged(StateChanges changes) {
    if (changes & kReported) {
        SetStatusText(m_state.LastReport(), kReportField);
    }
    const PictureList& pictures = m_state.Pictures();
    const tessel::ImageRecord* record = pictures.PictureOnShow();
    SetStatusText(record != nullptr
                      ? PictureStatusText(pictures.IdOnShow(), record->width, record->height,
                                          tessel::FormatName(record->format), *pictures.RowOnShow(),
                                          pictures.Count())
                      : wxString(),
                  kPictureField);
    // A zoom is only said of a picture that is shown.
    const Scale scale = m_state.ShownScale();
    SetStatusText(record != nullptr && record->width > 0 && record->height > 0
                      ? ZoomStatusText(scale.zoom, scale.shrink, m_state.Choices().zoom.fit)
                      : wxString(),
                  kZoomField);
    SetStatusText(ChangesText(), kChangesField);
    FitWidths();
}

wxString StatusBar::ChangesText() const {
    const PictureList& pictures = m_state.Pictures();
    if (!m_state.Document().HasFirmware()) {
        return wxString();
    }
    if (pictures.Comparing()) {
        return DifferStatusText(pictures.MarkedCount(),
                                wxFileName(pictures.ComparedPath()).GetFullName());
    }
    return ChangedStatusText(m_state.Document().ChangedPictureCount());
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
