// File, Export PNG and File, Export All PNGs: pictures out of the firmware as PNG files that the
// load commands read back.

#include <string>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include "MainWindow.h"
#include "Messages.h"
#include "PngExport.h"

void MainWindow::OnExportPng(wxCommandEvent&) {
    if (!FirmwareHeld(texts::kNoFirmwareToExportFrom)) {
        return;
    }
    const wxString path = m_pathQuestions.chooseFile(
        texts::kExportPngMessage, wxString::Format(texts::kExportPngDefaultName, m_currentId),
        texts::kPngWildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return;
    }
    const tessel::PngResult result =
        tessel::ExportPng(*m_firmware, m_currentId, std::string(path.utf8_str()));
    if (!result.ok) {
        ShowOops(wxString::FromUTF8(result.message));
    }
}

void MainWindow::OnExportAllPngs(wxCommandEvent&) {
    if (!FirmwareHeld(texts::kNoFirmwareToExportFrom)) {
        return;
    }
    // Waits for the folder export of the core.
}
