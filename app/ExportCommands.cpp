// File, Export PNG and File, Export All PNGs: pictures out of the firmware as PNG files that the
// load commands read back.

#include <memory>
#include <string>

#include <wx/config.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/RunLock.h"
#include "app/RunProgress.h"
#include "app/StatusText.h"
#include "pixels/PictureListing.h"
#include "png/PictureName.h"
#include "png/PngExport.h"
#include "png/PngFolderExport.h"

namespace {

constexpr const char* kExportAllFolderKey = "Folders/ExportAllPngs";
constexpr const char* kExportChangedFolderKey = "Folders/ExportChangedPngs";

}  // namespace

void MainWindow::OnExportPng(wxCommandEvent&) {
    if (!FirmwareHeld(texts::kNoFirmwareToExportFrom)) {
        return;
    }
    const uint32_t id = m_pictures.IdOnShow();
    const wxString path = m_pathQuestions.chooseFile(
        texts::kExportPngMessage, wxEmptyString, wxString::FromUTF8(tessel::PictureFileName(id)),
        texts::kPngWildcard, wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return;
    }
    const tessel::Expected<void> exported = tessel::ExportPng(
        *m_document.Firmware(), id, std::string(path.utf8_str()), m_pictures.Formats());
    if (!exported) {
        ShowFailure(exported.error());
        return;
    }
    Report(wxString::Format("Exported picture %u to %s", id, path));
}

void MainWindow::OnExportAllPngs(wxCommandEvent&) {
    if (!FirmwareHeld(texts::kNoFirmwareToExportFrom)) {
        return;
    }
    ExportPicturesToFolder(tessel::ListedPictureIds(*m_document.Firmware(), m_pictures.Formats()),
                           texts::kExportAllPngsMessage, kExportAllFolderKey,
                           texts::kExportAllPngsTitle);
}

void MainWindow::OnExportChangedPngs(wxCommandEvent&) {
    if (!FirmwareHeld(texts::kNoFirmwareToExportFrom)) {
        return;
    }
    ExportPicturesToFolder(m_pictures.MarkedIds(), texts::kExportChangedPngsMessage,
                           kExportChangedFolderKey, texts::kExportChangedPngsTitle);
}

void MainWindow::ExportPicturesToFolder(const std::vector<uint32_t>& ids, const wxString& question,
                                        const char* folderKey, const wxString& title) {
    const wxString folder =
        m_pathQuestions.chooseFolder(question, StartingFolder(folderKey), wxDD_DEFAULT_STYLE);
    if (folder.empty()) {
        return;
    }
    wxConfigBase::Get()->Write(folderKey, folder);
    // Until its failure, if any, has been shown.
    const Runner::Run run(m_runner);
    const RunLock lock(*this, m_runner);
    const std::unique_ptr<RunProgress> progress = m_runProgress(title);
    const tessel::Expected<tessel::FilesRun> exported = tessel::ExportPicturePngs(
        *m_document.Firmware(), ids, std::string(folder.utf8_str()), m_pictures.Formats(),
        [&progress, &lock](size_t done, size_t total) {
            return progress->Update(done, total) && !lock.CancelRequested();
        });
    if (!exported) {
        ShowFailure(exported.error(),
                    wxString::Format("%s had been written before it.", PictureCount(0)));
        return;
    }
    const size_t written = exported->Count(tessel::FileState::kDone);
    if (exported->cancelled) {
        Report(wxString::Format("Cancelled after exporting %s", PictureCount(written)));
        return;
    }
    if (const tessel::FileOutcome* failed = exported->Failure()) {
        ShowFailure(*failed->error,
                    wxString::Format("%s had been written before it.", PictureCount(written)));
        return;
    }
    Report(wxString::Format("Exported %s to %s/", PictureCount(written),
                            wxFileName::DirName(folder).GetDirs().empty()
                                ? folder
                                : wxFileName::DirName(folder).GetDirs().Last()));
}
