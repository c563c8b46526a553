// The status bar: what the last command did, the picture on show, the zoom, and how many
// pictures differ from the saved file. While a menu is open the frame shows the items' help texts
// in its first field.

#include <wx/statusbr.h>

#include "MainWindow.h"
#include "PictureChooser.h"
#include "PictureFormat.h"
#include "PreviewPane.h"
#include "StatusText.h"

namespace {

enum StatusField { kReportField, kPictureField, kZoomField, kChangedField, kFieldCount };

}  // namespace

void MainWindow::BuildStatusBar() {
    CreateStatusBar(kFieldCount);
    const int widths[kFieldCount] = {-1, 260, 90, 150};
    SetStatusWidths(kFieldCount, widths);
    SetStatusBarPane(kReportField);
    ShowPictureStatus();
}

void MainWindow::Report(const wxString& what) {
    SetStatusText(what, kReportField);
}

void MainWindow::ShowPictureStatus() {
    const tessel::ImageRecord* record = m_document.Picture(m_currentId);
    const int row = m_imageCombo->GetSelection();
    if (record != nullptr && tessel::IsEditablePicture(*record, m_formats) && row >= 0) {
        SetStatusText(PictureStatusText(m_currentId, *record, static_cast<size_t>(row),
                                        m_imageCombo->GetCount()),
                      kPictureField);
    } else {
        SetStatusText(wxEmptyString, kPictureField);
    }
    SetStatusText(ZoomStatusText(m_preview->Zoom(), m_preview->Shrink(), m_preview->ZoomsToFit()),
                  kZoomField);
    SetStatusText(
        m_document.HasFirmware() ? ChangedStatusText(m_document.ChangedPictureCount()) : wxString(),
        kChangedField);
}
