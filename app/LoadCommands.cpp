// File, Load PNG and File, Load All PNGs.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/config.h>
#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

#include "MainWindow.h"
#include "Messages.h"
#include "PictureFolder.h"
#include "RunLock.h"
#include "RunProgress.h"
#include "StatusText.h"

namespace {

constexpr const char* kLoadAllFolderKey = "Folders/LoadAllPngs";

wxString RunStepName(const wxString& command, size_t replaced) {
    return command + " (" + PictureCount(replaced) + ")";
}

wxString FileNameOf(const std::string& path) {
    return wxFileName(wxString(path.c_str(), wxConvFile)).GetFullName();
}

wxString LoadAllStopDetail(const wxString& path, size_t loaded) {
    return wxString::Format(
        "Loading stopped at %s. %s had been replaced before it; Edit, Undo "
        "takes them back.",
        wxFileName(path).GetFullName(), PictureCount(loaded));
}

}  // namespace

bool MainWindow::FirmwareHeld(const char* refusal) const {
    if (!m_document.HasFirmware()) {
        ShowOops(refusal);
        return false;
    }
    return true;
}

void MainWindow::ReportAlphaIgnored(const tessel::ImportResult& result, const wxString& path,
                                    uint32_t id) {
    if (result.ok && result.alphaIgnored) {
        Report(wxString::FromUTF8(tessel::messages::AlphaNotStored(
            std::string(wxFileName(path).GetFullName().utf8_str()), id)));
    }
}

wxString MainWindow::AskForPngToLoad() {
    if (!FirmwareHeld(texts::kNoFirmwareToLoadInto)) {
        return wxString();
    }
    return m_pathQuestions.chooseFile(texts::kLoadPngMessage, wxEmptyString,
                                      texts::kLoadPngDefaultName, texts::kPngWildcard,
                                      wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
}

void MainWindow::OnLoadPng(wxCommandEvent&) {
    const wxString path = AskForPngToLoad();
    if (!path.empty()) {
        LoadPngIntoPictureOnShow(path);
    }
}

void MainWindow::LoadPngIntoPictureOnShow(const wxString& path, std::optional<tessel::FitWay> fit) {
    PictureEdit edit;
    const uint32_t id = m_pictures.IdOnShow();
    tessel::ImportResult result =
        m_document.ImportPng(path, id, m_pictures.Formats(), edit, m_dither, fit);
    if (!result.ok) {
        // A PNG of another size: the detail says which command would scale it, where it can.
        if (const auto& sizes = result.wrongSize; sizes && !fit) {
            const bool fittable = sizes->pngWidth <= tessel::format::kMaxPictureSide &&
                                  sizes->pngHeight <= tessel::format::kMaxPictureSide;
            result.reason = tessel::messages::SizesDiffer(
                sizes->pngWidth, sizes->pngHeight, sizes->pictureWidth, sizes->pictureHeight,
                fittable ? texts::kLoadPngToFitCommand : "");
        }
        ShowFailure(result);
        return;
    }
    m_document.Commit(std::move(edit), fit ? texts::kLoadPngToFitStep : texts::kLoadPngCommand);
    ShowDocumentState();
    Report(wxString::Format("Loaded %s into picture %u", wxFileName(path).GetFullName(), id));
    ReportAlphaIgnored(result, path, id);
}

void MainWindow::OnLoadAllPngs(wxCommandEvent&) {
    if (!FirmwareHeld(texts::kNoFirmwareToLoadInto)) {
        return;
    }
    const wxString folder = m_pathQuestions.chooseFolder(
        texts::kLoadAllPngsMessage, StartingFolder(kLoadAllFolderKey), wxDD_DEFAULT_STYLE);
    if (folder.empty()) {
        return;
    }
    wxConfigBase::Get()->Write(kLoadAllFolderKey, folder);
    // In name order, as the command line reads a folder: when two files name one picture, the
    // same one wins every time.
    const tessel::PicturePngListing listing = tessel::ListPicturePngs(std::string(folder.fn_str()));
    // A folder that cannot be listed holds no file to load either.
    if (!listing.ok) {
        ShowFailure(tessel::Result::Failure(texts::kCouldntFindPngs, listing.reason));
        return;
    }
    if (listing.files.empty()) {
        ShowOops(texts::kCouldntFindPngs);
        return;
    }
    LoadPngRun(listing.files);
}

bool MainWindow::AskToSkipRefusedFiles(const tessel::Result& refusal, const wxString& detail) {
    wxMessageDialog question(nullptr, wxString::FromUTF8(refusal.message), texts::kOopsCaption,
                             wxYES_NO | wxNO_DEFAULT | wxCENTRE);
    question.SetYesNoLabels(texts::kSkipRefusedFiles, texts::kStopLoading);
    wxString extended = detail;
    if (!refusal.reason.empty()) {
        extended += "\n" + wxString::FromUTF8(refusal.reason);
    }
    question.SetExtendedMessage(extended);
    return question.ShowModal() == wxID_YES;
}

tessel::FilesImportResult MainWindow::ImportPngRun(const std::vector<tessel::PicturePng>& files,
                                                   tessel::RefusedFiles refused,
                                                   PictureEdit& edit) {
    const RunLock lock(*this, m_runner);
    const std::unique_ptr<RunProgress> progress = m_runProgress(texts::kLoadAllPngsCommand);
    return m_document.ImportPngRun(
        files, m_pictures.Formats(),
        [&progress, &lock](size_t done, size_t total) {
            return progress->Update(done, total) && !lock.CancelRequested();
        },
        edit, m_dither, std::nullopt, refused);
}

void MainWindow::LoadPngRunPastRefusals(const std::vector<tessel::PicturePng>& files,
                                        std::vector<tessel::SkippedPng> skipped, PictureEdit edit,
                                        size_t loadedBefore, const wxString& command) {
    const tessel::FilesImportResult result = ImportPngRun(files, tessel::RefusedFiles::kSkip, edit);
    const size_t loaded = loadedBefore + result.imported;
    // Both parts are one run, and one step that Undo takes back whole.
    m_document.Commit(std::move(edit), RunStepName(command, loaded));
    ShowDocumentState();
    skipped.insert(skipped.end(), result.skipped.begin(), result.skipped.end());
    Report(
        wxString::Format("Loaded %s, skipped %s", PictureCount(loaded), FileCount(skipped.size())));
    if (result.cancelled || skipped.empty()) {
        return;
    }
    wxString list;
    for (const tessel::SkippedPng& file : skipped) {
        list += wxString::FromUTF8(file.message);
        if (!file.reason.empty()) {
            list += " (" + wxString::FromUTF8(file.reason) + ")";
        }
        list += "\n";
    }
    wxMessageDialog summary(
        nullptr,
        wxString::Format("Loaded %s; skipped %s.", PictureCount(loaded), FileCount(skipped.size())),
        command, wxOK | wxCENTRE);
    summary.SetExtendedMessage(list.Trim());
    summary.ShowModal();
}

void MainWindow::LoadPngRun(const std::vector<tessel::PicturePng>& files) {
    // The run lasts until its step is in the history and its questions are answered: an edit
    // that arrives meanwhile becomes a step after it.
    const Runner::Run run(m_runner);
    PictureEdit edit;
    const tessel::FilesImportResult result = ImportPngRun(files, tessel::RefusedFiles::kStop, edit);
    const wxString loaded = PictureCount(result.imported);
    // The file that stopped the run is the one after those imported, among the files that name
    // a picture; none for a run that was not stopped by a file, or failed short of one (no
    // firmware, no thread).
    size_t stopped = files.size();
    if (!result.ok && !result.cancelled) {
        stopped = 0;
        for (size_t named = 0; stopped < files.size(); ++stopped) {
            if (files[stopped].id && named++ == result.imported) {
                break;
            }
        }
    }
    if (stopped < files.size()) {
        // What was replaced shows while the question is asked; it becomes a step of the history
        // once the whole run is known.
        ShowDocumentState();
        const wxString stoppedAt = FileNameOf(files[stopped].path);
        Report(wxString::Format("Stopped at %s after loading %s", stoppedAt, loaded));
        // Stopping stays the answer unless the user chooses to go on past such files.
        if (AskToSkipRefusedFiles(result, LoadAllStopDetail(stoppedAt, result.imported))) {
            LoadPngRunPastRefusals(
                std::vector<tessel::PicturePng>(files.begin() + stopped + 1, files.end()),
                {{files[stopped], result.message, result.reason}}, std::move(edit), result.imported,
                texts::kLoadAllPngsCommand);
            return;
        }
    }
    // What the run replaced is one step that Undo takes back, also when it stopped early;
    // closing asks about it like about any change.
    const size_t replaced = edit.replaced.size();
    m_document.Commit(std::move(edit), RunStepName(texts::kLoadAllPngsCommand, replaced));
    ShowDocumentState();
    if (result.cancelled) {
        Report("Cancelled after loading " + loaded);
        return;
    }
    if (!result.ok) {
        if (stopped == files.size()) {
            ShowFailure(result);
        }
        return;
    }
    Report("Loaded " + loaded);
    if (!result.alphaIgnored.empty()) {
        const tessel::PicturePng& first = result.alphaIgnored.front();
        Report(wxString::FromUTF8(tessel::messages::AlphaNotStored(
            std::filesystem::path(first.path).filename().string(), *first.id)));
    }
}
