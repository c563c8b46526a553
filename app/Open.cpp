// File, Open: choosing a firmware, loading it, and listing its pictures.

#include <exception>

#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include "MainWindow.h"
#include "Messages.h"
#include "PictureBrowser.h"
#include "PictureChooser.h"
#include "PictureListing.h"
#include "PreviewPane.h"
#include "StatusText.h"

bool MainWindow::ReadyToOpenAnother() {
    if (!m_document.IsModified()) {
        return true;
    }
    const int answer = AskToSaveChanges(texts::kSaveBeforeOpeningCaption);
    if (answer == wxID_YES) {
        return SaveFirmware();
    }
    return answer == wxID_NO;
}

void MainWindow::OnOpen(wxCommandEvent&) {
    if (!ReadyToOpenAnother()) {
        return;
    }
    const wxString path = m_pathQuestions.chooseFile(
        texts::kOpenFirmwareMessage, texts::kOpenFirmwareDefaultName, texts::kAnyFileWildcard,
        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return;
    }
    OpenFirmware(path);
}

void MainWindow::OpenFirmware(const wxString& path) {
    try {
        // The held firmware, its path and any unsaved changes stay until the new file has
        // loaded: a file that cannot be read or is rejected costs nothing.
        m_document.Open(path);
        m_fileHistory->AddFileToHistory(path);
        m_preview->ActualSize();
        m_preview->SetZoomToFit(m_viewMenu->IsChecked(ID_ZOOM_TO_FIT));
        m_preview->SetHint(wxString());
        SetTitle(m_document.Title());
        ListPictures();
        // Listing raises no selection event, so the first picture is shown as a choice would.
        wxCommandEvent selection;
        OnImageSelected(selection);
        EnableFirmwareCommands();
        // Ready for typing an ID or stepping with the arrow keys.
        m_imageCombo->SetFocus();
        Report("Opened " + wxFileName(path).GetFullName() + ", " +
               PictureCount(m_imageCombo->GetCount()));
    } catch (const std::exception& error) {
        ShowOops(wxString(error.what(), wxConvLibc));
    }
}

void MainWindow::ListPictures() {
    const std::vector<uint32_t> ids = tessel::ListedPictureIds(*m_document.Firmware(), m_formats);
    m_imageCombo->List(ids);
    m_browser->List(ids);
}

void MainWindow::OnOpenRecent(wxCommandEvent& event) {
    const wxString path = m_fileHistory->GetHistoryFile(event.GetId() - wxID_FILE1);
    if (path.empty() || !ReadyToOpenAnother()) {
        return;
    }
    OpenFirmware(path);
}

void MainWindow::EnableFirmwareCommands() {
    for (const int command : {ID_LOAD_PNG, ID_LOAD_ALL_PNGS, ID_EXPORT_PNG, ID_EXPORT_ALL_PNGS}) {
        m_fileMenu->FindItem(command)->Enable(true);
    }
}
