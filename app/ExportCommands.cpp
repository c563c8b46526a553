// File, Export PNG and File, Export All PNGs: pictures out of the firmware as PNG files that the
// load commands read back.

#include <memory>
#include <string>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "MainWindow.h"
#include "Messages.h"
#include "PictureName.h"
#include "PngExport.h"
#include "PngFolderExport.h"
#include "RunProgress.h"
#include "StatusText.h"

void MainWindow::OnExportPng(wxCommandEvent&) {
    if (!FirmwareHeld(texts::kNoFirmwareToExportFrom)) {
        return;
    }
    const wxString path = m_pathQuestions.chooseFile(
        texts::kExportPngMessage, wxString::FromUTF8(tessel::PictureFileName(m_currentId)),
        texts::kPngWildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return;
    }
    const tessel::Result result = tessel::ExportPng(*m_document.Firmware(), m_currentId,
                                                    std::string(path.utf8_str()), m_formats);
    if (!result.ok) {
        ShowFailure(result);
        return;
    }
    Report(wxString::Format("Exported picture %u to %s", m_currentId, path));
}

void MainWindow::OnExportAllPngs(wxCommandEvent&) {
    if (!FirmwareHeld(texts::kNoFirmwareToExportFrom)) {
        return;
    }
    const wxString folder =
        m_pathQuestions.chooseFolder(texts::kExportAllPngsMessage, wxDD_DEFAULT_STYLE);
    if (folder.empty()) {
        return;
    }
    const std::unique_ptr<RunProgress> progress = m_runProgress(texts::kExportAllPngsTitle);
    const tessel::FolderExportResult result = tessel::ExportAllPngs(
        *m_document.Firmware(), std::string(folder.utf8_str()), m_formats,
        [&progress](size_t done, size_t total) { return progress->Update(done, total); });
    if (result.cancelled) {
        Report(
            wxString::Format("Cancelled after exporting %s", PictureCount(result.written.size())));
        return;
    }
    if (!result.ok) {
        ShowFailure(result, wxString::Format("%s had been written before it.",
                                             PictureCount(result.written.size())));
        return;
    }
    Report(wxString::Format("Exported %s to %s/", PictureCount(result.written.size()),
                            wxFileName::DirName(folder).GetDirs().empty()
                                ? folder
                                : wxFileName::DirName(folder).GetDirs().Last()));
}
