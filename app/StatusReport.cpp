// The status bar: what the last command did, the picture on show, the zoom, and how many
// pictures differ from the saved file. While a menu is open the frame shows the items' help texts
// in its first field.

#include <wx/filename.h>
#include <wx/statusbr.h>
#include <wx/translation.h>

#include "app/MainWindow.h"
#include "app/PreviewPane.h"
#include "app/ScreenReader.h"
#include "app/StatusBar.h"
#include "app/StatusText.h"

void MainWindow::BuildStatusBar() {
    m_statusBar = new StatusBar(this);
    SetStatusBar(m_statusBar);
    PresentToScreenReader(*m_statusBar, ScreenReaderRole::kStatusBar, _("Status"));
    SetStatusBarPane(StatusBar::kReportField);
    ShowPictureStatus();
}

void MainWindow::Report(const wxString& what) {
    SetStatusText(what, StatusBar::kReportField);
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
    m_statusBar->ShowFields(
        record != nullptr ? PictureStatusText(m_pictures.IdOnShow(), record->width, record->height,
                                              tessel::FormatName(record->format),
                                              *m_pictures.RowOnShow(), m_pictures.Count())
                          : wxString(),
        // A zoom is only said of a picture that is shown.
        m_preview->ShowsPicture()
            ? ZoomStatusText(m_preview->Zoom(), m_preview->Shrink(), m_preview->ZoomsToFit())
            : wxString(),
        ChangesText());
}
