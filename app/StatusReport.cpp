// The status bar: what the last command did, the picture on show, the zoom, and how many
// pictures differ from the saved file. While a menu is open the frame shows the items' help texts
// in its first field.

#include <wx/filename.h>
#include <wx/statusbr.h>

#include "MainWindow.h"
#include "PreviewPane.h"
#include "StatusText.h"

namespace {

enum StatusField { kReportField, kPictureField, kZoomField, kChangedField, kFieldCount };

// Room for the field's border and padding around the text.
constexpr int kFieldPadding = 24;
constexpr int kEmptyFieldWidth = 8;

}  // namespace

void MainWindow::BuildStatusBar() {
    CreateStatusBar(kFieldCount);
    SetStatusBarPane(kReportField);
    ShowPictureStatus();
}

void MainWindow::Report(const wxString& what) {
    SetStatusText(what, kReportField);
}

wxString MainWindow::ChangesText() const {
    if (!m_document.HasFirmware()) {
        return wxString();
    }
    if (m_pictures.Comparing()) {
        return DifferStatusText(m_pictures.MarkedCount(),
                                wxFileName(m_pictures.ComparedPath()).GetFullName());
    }
    return ChangedStatusText(m_document.ChangedPictureCount());
}

void MainWindow::ShowPictureStatus() {
    const tessel::ImageRecord* record = m_pictures.PictureOnShow();
    const wxString texts[kFieldCount] = {
        wxString(),
        record != nullptr ? PictureStatusText(m_pictures.IdOnShow(), record->width, record->height,
                                              tessel::FormatName(record->format),
                                              *m_pictures.RowOnShow(), m_pictures.Count())
                          : wxString(),
        // A zoom is only said of a picture that is shown.
        m_preview->ShowsPicture()
            ? ZoomStatusText(m_preview->Zoom(), m_preview->Shrink(), m_preview->ZoomsToFit())
            : wxString(),
        ChangesText(),
    };
    // Each field as wide as what it says, so none is cut off; the report takes the rest.
    wxStatusBar* bar = GetStatusBar();
    int widths[kFieldCount] = {-1};
    for (int field = kPictureField; field < kFieldCount; ++field) {
        widths[field] = texts[field].empty()
                            ? kEmptyFieldWidth
                            : bar->GetTextExtent(texts[field]).GetWidth() + kFieldPadding;
        SetStatusText(texts[field], field);
    }
    // The last field shares its corner with the size grip.
    widths[kFieldCount - 1] += bar->GetSize().GetHeight();
    SetStatusWidths(kFieldCount, widths);
}
