// Save, Save As, Quit, the close prompt and About.

#include <png.h>

#include <wx/filedlg.h>
#include <wx/msgdlg.h>

#include "MainWindow.h"
#include "Messages.h"
#include "SafeSave.h"

bool MainWindow::SaveFirmware() {
    // Without a firmware there is nothing to write, and the file named by m_path must stay as
    // it is.
    if (!m_firmware) {
        ShowOops(texts::kCouldntSave);
        return false;
    }
    const tessel::SaveResult result =
        tessel::SaveFirmwareToPath(*m_firmware, std::string(m_path.fn_str()));
    if (!result.ok) {
        ShowOops(texts::kCouldntSave);
        return false;
    }
    SetTitle(TitleFor(false));
    m_modified = false;
    return true;
}

void MainWindow::OnSave(wxCommandEvent&) {
    SaveFirmware();
}

void MainWindow::OnSaveAs(wxCommandEvent&) {
    if (!m_firmware) {
        ShowOops(texts::kCouldntSave);
        return;
    }
    const wxString path = m_pathQuestions.chooseFile(
        texts::kSaveFirmwareMessage, texts::kSaveFirmwareDefaultName, texts::kAnyFileWildcard,
        wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return;
    }
    m_path = path;
    wxCommandEvent save;
    OnSave(save);
}

void MainWindow::OnQuit(wxCommandEvent&) {
    Close(false);
}

int MainWindow::AskToSaveChanges(const wxString& caption) {
    wxMessageDialog question(this, texts::kSaveQuestion, caption, wxYES_NO | wxCANCEL);
    return question.ShowModal();
}

void MainWindow::OnClose(wxCloseEvent& event) {
    if (event.CanVeto() && m_modified) {
        const int answer = AskToSaveChanges(texts::kSaveBeforeExitCaption);
        // A save that fails keeps the window open: closing would lose the changes.
        if (answer == wxID_YES && SaveFirmware()) {
            Destroy();
        } else if (answer == wxID_NO) {
            Destroy();
        } else {
            event.Veto();
        }
        return;
    }
    Destroy();
}

void MainWindow::OnAbout(wxCommandEvent&) {
    const wxString text = wxString(texts::kAboutVersionLine) + texts::kAboutMakerLine +
                          wxString(png_get_copyright(nullptr), wxConvLibc) +
                          texts::kAboutDescription;
    wxMessageBox(text, texts::kAboutCaption, wxOK | wxCENTRE, nullptr);
}
