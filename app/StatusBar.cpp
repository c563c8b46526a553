#include "app/StatusBar.h"

#include <wx/dc.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/translation.h>

#include "app/ScreenReader.h"
#include "app/StatusText.h"
#include "app/WindowState.h"
#include "pixels/PictureFormat.h"

namespace {

// Room around a field's text, left and right together.
constexpr int kFieldPadding = 24;
// What the bar leaves between a field's edge and its text.
constexpr int kTextMargin = 4;
// A text longer than this many lines is shortened.
constexpr size_t kMostLines = 3;

}  // namespace

StatusBar::StatusBar(wxFrame* frame, const WindowState& state)
    : wxStatusBarGeneric(frame, wxID_ANY, wxFULL_REPAINT_ON_RESIZE),
      m_frame(*frame),
      m_state(state) {
    SetFieldsCount(kFieldCount);
    PresentToScreenReader(*this, ScreenReaderRole::kStatusBar, _("Status"));
    // Each field a label of its own, as a screen reader reads a status bar: what it holds.
    for (wxStaticText*& label : m_labels) {
        label = new wxStaticText(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                 wxST_NO_AUTORESIZE);
        label->Hide();
    }
    Bind(wxEVT_SIZE, &StatusBar::OnSize, this);
    // The frame's own way would show the help in the first field alone, as narrow as it is.
    frame->SetStatusBarPane(-1);
    frame->Bind(wxEVT_MENU_HIGHLIGHT, &StatusBar::OnMenuHighlight, this);
    frame->Bind(wxEVT_MENU_CLOSE, &StatusBar::OnMenuClose, this);
}

void StatusBar::StateChanged(StateChanges) {
    // The help of the menu item stands alone until the menu closes.
    if (m_help.empty()) {
        ShowFields();
    }
}

void StatusBar::ShowFields() {
    const wxString& report = m_state.LastReport();
    if (report != GetStatusText(kReportField)) {
        // What a command did, said where a screen reader hears a change of the bar's name.
        RenameForScreenReader(*this, report.empty() ? _("Status") : report);
    }
    SetStatusText(report, kReportField);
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
    LayOut();
}

void StatusBar::ShowHelp(const wxString& help) {
    if (help == m_help) {
        return;
    }
    m_help = help;
    if (m_help.empty()) {
        ShowFields();
        return;
    }
    SetStatusText(m_help, kReportField);
    for (int field = kReportField + 1; field < kFieldCount; ++field) {
        SetStatusText(wxString(), field);
    }
    LayOut();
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

int StatusBar::LineHeight() const {
    // As the toolkit's own bar is high for one line.
    return 11 * GetCharHeight() / 10;
}

void StatusBar::LayOut() {
    std::vector<wxString> texts;
    for (int field = 0; field < kFieldCount; ++field) {
        texts.push_back(GetStatusText(field));
    }
    StatusMetrics metrics;
    metrics.barWidth = GetClientSize().GetWidth() - 2 * GetBorderX();
    metrics.lineHeight = LineHeight();
    metrics.padding = kFieldPadding;
    metrics.mostLines = kMostLines;
    metrics.measure = [this](const wxString& text) { return GetTextExtent(text).GetWidth(); };
    const int lines = m_layout.lineCount;
    m_layout = LayOutStatusFields(texts, metrics);
    PlaceLabels();
    Refresh();
    if (m_layout.lineCount == lines) {
        return;
    }
    InvalidateBestSize();
    // Taller or shorter: once the toolkit has finished placing windows, as this may be part of
    // it, the frame gives the bar its new height.
    CallAfter(&StatusBar::FitHeight);
}

void StatusBar::FitHeight() {
    if (GetSize().GetHeight() == GetBestSize().GetHeight()) {
        return;
    }
    // The window is never made smaller than its contents and the bar together, so that neither
    // is cut off; the bar takes the height it asks for from the contents.
    if (wxSizer* sizer = m_frame.GetSizer()) {
        m_frame.SetMinClientSize(sizer->GetMinSize());
    }
    m_frame.Layout();
}

// As wide as the window makes it: its fields take new lines rather than keep the window wide.
wxSize StatusBar::DoGetBestSize() const {
    return wxSize(0, m_layout.lineCount * LineHeight() + 2 * GetBorderY());
}

bool StatusBar::GetFieldRect(int field, wxRect& rect) const {
    if (field < 0 || static_cast<size_t>(field) >= m_layout.fields.size()) {
        return false;
    }
    rect = m_layout.fields[static_cast<size_t>(field)].rect;
    rect.Offset(GetBorderX(), GetBorderY());
    return true;
}

bool StatusBar::Shortened(int field) const {
    wxRect rect;
    if (!GetFieldRect(field, rect)) {
        return false;
    }
    const std::vector<wxString>& lines = Lines(field);
    wxString shown;
    for (const wxString& line : lines) {
        shown += line;
    }
    // Wrapping takes out the blanks it breaks at, and nothing else.
    wxString whole = GetStatusText(field);
    whole.Replace(" ", "");
    shown.Replace(" ", "");
    return shown != whole;
}

int StatusBar::LineCount() const {
    return m_layout.lineCount;
}

const std::vector<wxString>& StatusBar::Lines(int field) const {
    static const std::vector<wxString> none;
    return field >= 0 && static_cast<size_t>(field) < m_layout.fields.size()
               ? m_layout.fields[static_cast<size_t>(field)].lines
               : none;
}

void StatusBar::PlaceLabels() {
    for (int field = 0; field < kFieldCount; ++field) {
        wxStaticText& label = *m_labels[static_cast<size_t>(field)];
        const std::vector<wxString>& lines = Lines(field);
        wxRect rect;
        if (lines.empty() || !GetFieldRect(field, rect)) {
            label.Hide();
            continue;
        }
        wxString shown;
        for (const wxString& line : lines) {
            shown += (shown.empty() ? "" : "\n") + line;
        }
        // Read whole, as a screen reader would not know where the lines were broken.
        if (label.GetLabelText() != shown) {
            label.SetLabelText(shown);
            RenameForScreenReader(label, GetStatusText(field));
        }
        const int textHeight = label.GetCharHeight() * static_cast<int>(lines.size());
        label.SetSize(rect.x + kTextMargin, rect.y + (rect.height - textHeight) / 2,
                      rect.width - 2 * kTextMargin, textHeight);
        if (Shortened(field)) {
            label.SetToolTip(GetStatusText(field));
        } else {
            label.UnsetToolTip();
        }
        label.Show();
    }
}

wxStaticText* StatusBar::FieldLabel(int field) const {
    return field >= 0 && field < kFieldCount ? m_labels[static_cast<size_t>(field)] : nullptr;
}

// The labels say what the fields hold.
void StatusBar::DrawField(wxDC&, int, int) {}

void StatusBar::OnSize(wxSizeEvent& event) {
    LayOut();
    event.Skip();
}

void StatusBar::OnMenuHighlight(wxMenuEvent& event) {
    const wxMenuItem* item = m_frame.GetMenuBar() != nullptr
                                 ? m_frame.GetMenuBar()->FindItem(event.GetMenuId())
                                 : nullptr;
    ShowHelp(item != nullptr ? item->GetHelp() : wxString());
    event.Skip();
}

void StatusBar::OnMenuClose(wxMenuEvent& event) {
    ShowHelp(wxString());
    event.Skip();
}
