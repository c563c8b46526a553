// Save, Save As, Quit, the close prompt and About.

#include <png.h>

#include <wx/filedlg.h>
#include <wx/filehistory.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/StatusText.h"
#include "model/FileKind.h"

bool MainWindow::SaveFirmware() {
    // The save replaces the file by a rename, which only the folder's permission governs: a file
    // the user marked read-only would be replaced without a word.
    if (m_document.HasFirmware() &&
        tessel::IsReadOnlyFile(std::string(m_document.Path().fn_str()))) {
        return OfferToSaveAs();
    }
    const tessel::Expected<void> saved = m_document.Save();
    if (!saved) {
        ShowFailure(saved.error());
        return false;
    }
    ShowDocumentState();
    AddRecentFile(m_document.Path());
    Report("Saved " + wxFileName(m_document.Path()).GetFullName());
    return true;
}

void MainWindow::OnSave(wxCommandEvent&) {
    SaveFirmware();
}

bool MainWindow::OfferToSaveAs() {
    wxMessageDialog refusal(nullptr, m_document.Path() + texts::kIsReadOnly, texts::kOopsCaption,
                            wxOK | wxCANCEL | wxCENTRE);
    refusal.SetOKCancelLabels(texts::kSaveAsAnswer, texts::kCancelAnswer);
    refusal.SetExtendedMessage(texts::kReadOnlyDetail);
    return refusal.ShowModal() == wxID_OK && SaveFirmwareAs();
}

bool MainWindow::SaveFirmwareAs() {
    // The open file's own name in its own folder: saving over it, or beside it, is one click.
    const wxFileName current(m_document.Path());
    const wxString path = m_pathQuestions.chooseFile(
        texts::kSaveFirmwareMessage, current.GetPath(),
        current.GetFullName().empty() ? wxString(texts::kSaveFirmwareDefaultName)
                                      : current.GetFullName(),
        texts::kAnyFileWildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return false;
    }
    m_document.SetPath(path);
    return SaveFirmware();
}

void MainWindow::OnSaveAs(wxCommandEvent&) {
    if (!m_document.HasFirmware()) {
        ShowOops(texts::kCouldntSave);
        return;
    }
    SaveFirmwareAs();
}

void MainWindow::OnQuit(wxCommandEvent&) {
    Close(false);
}

int MainWindow::AskToSaveChanges(const wxString& caption, const wxString& withoutSaving) {
    wxMessageDialog question(this, texts::kSaveQuestion, caption, wxYES_NO | wxCANCEL);
    question.SetYesNoCancelLabels(texts::kSaveAnswer, withoutSaving, texts::kCancelAnswer);
    question.SetExtendedMessage(
        wxString::Format("%s changed since the firmware was last opened or saved.",
                         PictureCount(m_document.ChangedPictureCount())));
    return question.ShowModal();
}

void MainWindow::OnClose(wxCloseEvent& event) {
    // The run's step and its last questions come first; the close, and its question about
    // unsaved changes, then.
    if (event.CanVeto() && m_runner.Running()) {
        event.Veto();
        m_runner.CloseWhenNoRun(*this);
        return;
    }
    if (event.CanVeto() && m_document.IsModified()) {
        const int answer =
            AskToSaveChanges(texts::kSaveBeforeExitCaption, texts::kCloseWithoutSaving);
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
