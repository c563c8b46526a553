// File, Compare With and Stop Comparing, and View, Differing Pictures Only: which pictures the
// window marks, and whether it lists only those.

#include <memory>
#include <string>

#include <wx/filedlg.h>
#include <wx/filename.h>

#include "app/MainWindow.h"
#include "app/Messages.h"
#include "model/FirmwareLoading.h"

void MainWindow::OnCompareWith(wxCommandEvent&) {
    const wxString path =
        m_pathQuestions.chooseFile(texts::kCompareWithMessage, wxEmptyString, wxEmptyString,
                                   texts::kAnyFileWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty()) {
        return;
    }
    tessel::Expected<std::unique_ptr<tessel::FirmwareImage>> other =
        tessel::LoadFirmwareFile(std::string(path.fn_str()));
    if (!other) {
        ShowFirmwareRefused(other.error(), path);
        return;
    }
    m_pictures.CompareWith(std::move(*other), path);
    ShowPictureStatus();
    Report("Comparing with " + wxFileName(path).GetFullName());
}

void MainWindow::OnStopComparing(wxCommandEvent&) {
    m_pictures.StopComparing();
    ShowPictureStatus();
    Report("Marking the pictures changed since the firmware was last opened or saved");
}

void MainWindow::OnDifferingOnly(wxCommandEvent&) {
    m_pictures.ListMarkedOnly(!m_pictures.ListsMarkedOnly());
}
