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

#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/RunLock.h"
#include "app/RunProgress.h"
#include "app/StatusText.h"
#include "png/PictureFolder.h"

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

void MainWindow::ReportAlphaIgnored(const tessel::Imported& imported, const wxString& path,
                                    uint32_t id) {
    if (imported.alphaIgnored) {
        Report(AlphaNotStored(wxFileName(path).GetFullName(), id));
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
    const tessel::Expected<tessel::Imported> result =
        m_document.ImportPng(path, id, m_pictures.Formats(), edit, m_dither, fit);
    if (!result) {
        WindowFailure failure = FailureOf(result.error());
        // A PNG of another size: the detail says which command would scale it, where it can.
        if (const tessel::Error& error = result.error();
            error.code == tessel::ErrorCode::kWrongSize) {
            const bool fittable = error.sizes.pngWidth <= tessel::format::kMaxPictureSide &&
                                  error.sizes.pngHeight <= tessel::format::kMaxPictureSide;
            failure.reason = SizesDiffer(error.sizes, fittable ? texts::kLoadPngToFitCommand : "");
        }
        ShowFailure(failure);
        return;
    }
    m_document.Commit(std::move(edit), fit ? texts::kLoadPngToFitStep : texts::kLoadPngCommand);
    ShowDocumentState();
    Report(wxString::Format("Loaded %s into picture %u", wxFileName(path).GetFullName(), id));
    ReportAlphaIgnored(*result, path, id);
}

std::vector<tessel::PicturePng> MainWindow::AskForPngFolder() {
    if (!FirmwareHeld(texts::kNoFirmwareToLoadInto)) {
        return {};
    }
    const wxString folder = m_pathQuestions.chooseFolder(
        texts::kLoadAllPngsMessage, StartingFolder(kLoadAllFolderKey), wxDD_DEFAULT_STYLE);
    if (folder.empty()) {
        return {};
    }
    wxConfigBase::Get()->Write(kLoadAllFolderKey, folder);
    // In name order, as the command line reads a folder: when two files name one picture, the
    // same one wins every time.
    tessel::Expected<std::vector<tessel::PicturePng>> listing =
        tessel::ListPicturePngs(std::string(folder.fn_str()));
    // A folder that cannot be listed holds no file to load either.
    if (!listing) {
        ShowFailure(listing.error());
        return {};
    }
    if (listing->empty()) {
        ShowOops(texts::kCouldntFindPngs);
    }
    return std::move(*listing);
}

void MainWindow::OnLoadAllPngs(wxCommandEvent&) {
    const std::vector<tessel::PicturePng> files = AskForPngFolder();
    if (!files.empty()) {
        LoadPngRun(files);
    }
}

bool MainWindow::AskToSkipRefusedFiles(const tessel::Error& refusal, const wxString& detail) {
    wxMessageDialog question(nullptr, MessageOf(refusal), texts::kOopsCaption,
                             wxYES_NO | wxNO_DEFAULT | wxCENTRE);
    question.SetYesNoLabels(texts::kSkipRefusedFiles, texts::kStopLoading);
    wxString extended = detail;
    if (const wxString reason = DetailOf(refusal); !reason.empty()) {
        extended += "\n" + reason;
    }
    question.SetExtendedMessage(extended);
    return question.ShowModal() == wxID_YES;
}

tessel::FilesRun MainWindow::ImportPngRun(const std::vector<tessel::PicturePng>& files,
                                          tessel::RefusedFiles refused, PictureEdit& edit) {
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
                                        std::vector<tessel::FileOutcome> skipped, PictureEdit edit,
                                        size_t loadedBefore, const wxString& command,
                                        const wxString& madeFor) {
    const tessel::FilesRun result = ImportPngRun(files, tessel::RefusedFiles::kSkip, edit);
    const size_t loaded = loadedBefore + result.Count(tessel::FileState::kDone);
    // Both parts are one run, and one step that Undo takes back whole.
    m_document.Commit(std::move(edit), RunStepName(command, loaded));
    ShowDocumentState();
    for (const tessel::FileOutcome& file : result.files) {
        if (file.state == tessel::FileState::kSkipped) {
            skipped.push_back(file);
        }
    }
    Report(
        wxString::Format("Loaded %s, skipped %s", PictureCount(loaded), FileCount(skipped.size())));
    if (result.cancelled || skipped.empty()) {
        return;
    }
    const wxString target = wxFileName(m_document.Path()).GetFullName();
    wxString list;
    for (const tessel::FileOutcome& file : skipped) {
        list += MessageOf(*file.error, madeFor, target);
        if (const wxString reason = DetailOf(*file.error); !reason.empty()) {
            list += " (" + reason + ")";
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
    const tessel::FilesRun result = ImportPngRun(files, tessel::RefusedFiles::kStop, edit);
    const size_t imported = result.Count(tessel::FileState::kDone);
    const wxString loaded = PictureCount(imported);
    // The file that stopped the run, if one did.
    const tessel::FileOutcome* failed = result.Failure();
    if (failed != nullptr) {
        // What was replaced shows while the question is asked; it becomes a step of the history
        // once the whole run is known.
        ShowDocumentState();
        const size_t stopped = failed->index;
        const wxString stoppedAt = FileNameOf(files[stopped].path);
        Report(wxString::Format("Stopped at %s after loading %s", stoppedAt, loaded));
        // Stopping stays the answer unless the user chooses to go on past such files.
        if (AskToSkipRefusedFiles(*failed->error, LoadAllStopDetail(stoppedAt, imported))) {
            LoadPngRunPastRefusals(
                std::vector<tessel::PicturePng>(files.begin() + stopped + 1, files.end()),
                {*failed}, std::move(edit), imported, texts::kLoadAllPngsCommand);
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
    if (failed != nullptr) {
        return;
    }
    Report("Loaded " + loaded);
    for (const tessel::FileOutcome& file : result.files) {
        if (file.alphaIgnored) {
            Report(AlphaNotStored(FileNameOf(file.path), *file.id));
            break;
        }
    }
}
