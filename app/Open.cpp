// File, Open: choosing a firmware, loading it, and listing its pictures.

#include <exception>

#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/menu.h>

#include "FirmwareLoading.h"
#include "MainWindow.h"
#include "Messages.h"
#include "PictureListing.h"

bool MainWindow::ReadyToOpenAnother() {
    if (!m_modified) {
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
        auto firmware = tessel::LoadFirmwareFile(std::string(path.fn_str()));
        m_firmware = std::move(firmware);
        m_path = path;
        m_modified = false;
        m_zoom = 1;
        SetTitle(TitleFor(false));
        ListPictures();
        wxCommandEvent selection;
        OnImageSelected(selection);
        EnableFirmwareCommands();
    } catch (const std::exception& error) {
        ShowOops(wxString(error.what(), wxConvLibc));
    }
}

void MainWindow::ListPictures() {
    m_imageCombo->Clear();
    m_imageCombo->Enable(true);
    bool first = true;
    for (const uint32_t id : tessel::ListedPictureIds(*m_firmware)) {
        const wxString text = wxString::Format("%u", id);
        m_imageCombo->Append(text);
        if (first) {
            m_imageCombo->SetValue(text);
            first = false;
        }
    }
}

void MainWindow::EnableFirmwareCommands() {
    for (const int command : {ID_LOAD_PNG, ID_LOAD_ALL_PNGS, ID_EXPORT_PNG, ID_EXPORT_ALL_PNGS}) {
        m_fileMenu->FindItem(command)->Enable(true);
    }
}
