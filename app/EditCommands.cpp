// The Edit menu: every change to the firmware can be taken back and made again, and the picture
// on show put back as last opened or saved.

#include <wx/menu.h>

#include "MainWindow.h"
#include "Messages.h"
#include "PictureBrowser.h"
#include "PictureChooser.h"

void MainWindow::OnUndo(wxCommandEvent&) {
    const wxString step = m_document.History().GetCurrentCommand()
                              ? m_document.History().GetCurrentCommand()->GetName()
                              : wxString();
    if (m_document.History().Undo()) {
        ShowDocumentState();
        Report("Undid " + step);
    }
}

void MainWindow::OnRedo(wxCommandEvent&) {
    if (m_document.History().Redo()) {
        ShowDocumentState();
        Report("Redid " + m_document.History().GetCurrentCommand()->GetName());
    }
}

void MainWindow::OnRevertPicture(wxCommandEvent&) {
    const uint32_t id = m_pictures.IdOnShow();
    if (m_document.RevertPicture(id)) {
        ShowDocumentState();
        Report(wxString::Format("Reverted picture %u", id));
    }
}

void MainWindow::ShowDocumentState() {
    SetTitle(m_document.Title());
    m_browser->PicturesChanged();
    m_pictures.PicturesChanged();
}
