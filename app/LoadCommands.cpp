// File, Load PNG and File, Load All PNGs.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/translation.h>
#include <wx/utils.h>

#include "app/CorePath.h"
#include "app/FileCommands.h"
#include "app/Messages.h"
#include "app/StatusText.h"
#include "pixels/FitToSize.h"
#include "png/PictureFolder.h"

wxString RunStepName(const wxString& command, size_t replaced) {
    // TRANSLATORS: A step of the history: the command, then how many pictures it replaced.
    return wxString::Format(_("%s (%s)"), command, PictureCount(replaced));
}

namespace {

wxString FileNameOf(const std::string& path) {
    return wxFileName(FromCorePath(path)).GetFullName();
}

wxString LoadAllStopDetail(const wxString& path, size_t loaded) {
    return wxString::Format(wxPLURAL("Loading stopped at %s. %s had been replaced before it; "
                                     "Edit, Undo takes them back.",
                                     "Loading stopped at %s. %s had been replaced before it; "
                                     "Edit, Undo takes them back.",
                                     loaded),
                            wxFileName(path).GetFullName(), PictureCount(loaded));
}

// Load PNG's question, once a firmware is held; empty when cancelled.
wxString AskForPngToLoad(CommandContext& context) {
    if (!FirmwareHeld(context, _(texts::kNoFirmwareToLoadInto))) {
        return wxString();
    }
    return context.questions.chooseFile(_(texts::kLoadPngMessage), wxEmptyString,
                                        texts::kLoadPngDefaultName, _(texts::kPngWildcard),
                                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
}

// After a run stopped at a file it could not use: whether to go on past such files.
bool AskToSkipRefusedFiles(const CommandContext& context, const tessel::Error& refusal,
                           const wxString& detail) {
    const wxString reason = DetailOf(refusal);
    return context.messages.Ask(
               BoxMessage(MessageOf(refusal), _(texts::kOopsCaption),
                          wxYES_NO | wxNO_DEFAULT | wxCENTRE | wxICON_ERROR)
                   .Detail(reason.empty() ? detail : detail + "\n" + reason)
                   .Labels({_(texts::kSkipRefusedFiles), _(texts::kStopLoading)})) == wxID_YES;
}

// The core's part of a run of Load All PNGs over `files`, with its progress.
tessel::FilesRun ImportPngRun(CommandContext& context, RunGuard::Run& run,
                              const std::vector<tessel::PicturePng>& files,
                              tessel::RefusedFiles refused, PictureEdit& edit) {
    return context.state.Document().ImportPngRun(
        files, context.state.Pictures().Formats(), run.Progress(_(texts::kLoadAllPngsCommand)),
        edit, context.state.Choices().dither, std::nullopt, refused);
}

}  // namespace

void ReportAlphaIgnored(CommandContext& context, const tessel::Imported& imported,
                        const wxString& path, uint32_t id) {
    if (imported.alphaIgnored) {
        context.state.Report(AlphaNotStored(wxFileName(path).GetFullName(), id));
    }
}

void LoadPngCommand(CommandContext& context) {
    const wxString path = AskForPngToLoad(context);
    if (!path.empty()) {
        LoadPngIntoPictureOnShow(context, path);
    }
}

void LoadPngToFitCommand(CommandContext& context) {
    const wxString path = AskForPngToLoad(context);
    if (!path.empty()) {
        LoadPngIntoPictureOnShow(context, path, context.state.Choices().fitWay);
    }
}

void LoadPngIntoPictureOnShow(CommandContext& context, const wxString& path,
                              std::optional<tessel::FitWay> fit) {
    PictureEdit edit;
    FirmwareDocument& document = context.state.Document();
    const uint32_t id = context.state.Pictures().IdOnShow();
    // A camera's photograph takes seconds to decode and shrink.
    std::optional<wxBusyCursor> busy;
    if (fit) {
        busy.emplace();
    }
    const tessel::Expected<tessel::Imported> result = document.ImportPng(
        path, id, context.state.Pictures().Formats(), edit, context.state.Choices().dither, fit);
    busy.reset();
    if (!result) {
        WindowFailure failure = FailureOf(result.error());
        // A PNG of another size: the detail says which command would scale it, where it can.
        if (const tessel::Error& error = result.error();
            error.code == tessel::ErrorCode::kWrongSize) {
            const bool fittable = error.sizes.pngWidth <= tessel::kMaxFitSide &&
                                  error.sizes.pngHeight <= tessel::kMaxFitSide;
            failure.reason =
                SizesDiffer(error.sizes, fittable ? _(texts::kLoadPngToFitCommand) : wxString());
        }
        context.messages.Failure(failure);
        return;
    }
    document.Commit(std::move(edit), fit ? _(texts::kLoadPngToFitStep) : _(texts::kLoadPngCommand));
    context.state.Report(
        wxString::Format(_("Loaded %s into picture %u"), wxFileName(path).GetFullName(), id));
    ReportAlphaIgnored(context, *result, path, id);
}

std::vector<tessel::PicturePng> AskForPngFolder(CommandContext& context) {
    if (!FirmwareHeld(context, _(texts::kNoFirmwareToLoadInto))) {
        return {};
    }
    constexpr FolderPurpose kQuestion = FolderPurpose::kLoadAllPngs;
    const wxString folder = context.questions.chooseFolder(
        _(texts::kLoadAllPngsMessage), StartingFolder(context, kQuestion), wxDD_DEFAULT_STYLE);
    if (folder.empty()) {
        return {};
    }
    context.state.SetLastFolder(kQuestion, folder);
    // In name order, as the command line reads a folder: when two files name one picture, the
    // same one wins every time.
    tessel::Expected<std::vector<tessel::PicturePng>> listing =
        tessel::ListPicturePngs(CorePath(folder));
    // A folder that cannot be listed holds no file to load either.
    if (!listing) {
        context.messages.Failure(listing.error());
        return {};
    }
    if (listing->empty()) {
        context.messages.Oops(_(texts::kCouldntFindPngs));
    }
    return std::move(*listing);
}

void LoadAllPngsCommand(CommandContext& context) {
    const std::vector<tessel::PicturePng> files = AskForPngFolder(context);
    if (!files.empty()) {
        LoadPngRun(context, files);
    }
}

wxString SkippedFilesList(const std::vector<tessel::FileOutcome>& files, const wxString& original,
                          const wxString& target) {
    wxString list;
    for (const tessel::FileOutcome& file : files) {
        list += MessageOf(*file.error, original, target);
        if (const wxString reason = DetailOf(*file.error); !reason.empty()) {
            list += " (" + reason + ")";
        }
        list += "\n";
    }
    return list.Trim();
}

void LoadPngRunPastRefusals(CommandContext& context, RunGuard::Run& run,
                            const std::vector<tessel::PicturePng>& files,
                            std::vector<tessel::FileOutcome> skipped, PictureEdit edit,
                            size_t loadedBefore, const wxString& command, const wxString& madeFor,
                            SkippedBefore listed) {
    const size_t listedBefore = listed == SkippedBefore::kListed ? skipped.size() : 0;
    const tessel::FilesRun result =
        ImportPngRun(context, run, files, tessel::RefusedFiles::kSkip, edit);
    const size_t loaded = loadedBefore + result.Count(tessel::FileState::kDone);
    // Both parts are one run, and one step that Undo takes back whole.
    context.state.Document().Commit(std::move(edit), RunStepName(command, loaded));
    for (const tessel::FileOutcome& file : result.files) {
        if (file.state == tessel::FileState::kSkipped) {
            skipped.push_back(file);
        }
    }
    context.state.Report(wxString::Format(_("Loaded %s, skipped %s"), PictureCount(loaded),
                                          FileCount(skipped.size())));
    // Only news is worth a message: then the whole list, which the news joins.
    if (result.cancelled || skipped.size() == listedBefore) {
        return;
    }
    const wxString target = wxFileName(context.state.Document().Path()).GetFullName();
    context.messages.Ask(
        BoxMessage(wxString::Format(_("Loaded %s; skipped %s."), PictureCount(loaded),
                                    FileCount(skipped.size())),
                   command)
            .Detail(SkippedFilesList(skipped, madeFor, target)));
}

void LoadPngRun(CommandContext& context, const std::vector<tessel::PicturePng>& files) {
    // The run lasts until its step is in the history and its questions are answered: an edit
    // that arrives meanwhile becomes a step after it.
    RunGuard::Run run(context.guard);
    PictureEdit edit;
    const tessel::FilesRun result =
        ImportPngRun(context, run, files, tessel::RefusedFiles::kStop, edit);
    const size_t imported = result.Count(tessel::FileState::kDone);
    const wxString loaded = PictureCount(imported);
    // The file that stopped the run, if one did.
    const tessel::FileOutcome* failed = result.Failure();
    if (failed != nullptr) {
        // What was replaced shows while the question is asked; it becomes a step of the history
        // once the whole run is known.
        const size_t stopped = failed->index;
        const wxString stoppedAt = FileNameOf(files[stopped].path);
        context.state.Report(
            wxString::Format(_("Stopped at %s after loading %s"), stoppedAt, loaded));
        // Stopping stays the answer unless the user chooses to go on past such files.
        if (AskToSkipRefusedFiles(context, *failed->error,
                                  LoadAllStopDetail(stoppedAt, imported))) {
            LoadPngRunPastRefusals(
                context, run,
                std::vector<tessel::PicturePng>(files.begin() + stopped + 1, files.end()),
                {*failed}, std::move(edit), imported, _(texts::kLoadAllPngsCommand));
            return;
        }
    }
    // What the run replaced is one step that Undo takes back, also when it stopped early;
    // closing asks about it like about any change.
    const size_t replaced = edit.replaced.size();
    context.state.Document().Commit(std::move(edit),
                                    RunStepName(_(texts::kLoadAllPngsCommand), replaced));
    if (result.cancelled) {
        context.state.Report(wxString::Format(_("Cancelled after loading %s"), loaded));
        return;
    }
    if (failed != nullptr) {
        return;
    }
    context.state.Report(wxString::Format(_("Loaded %s"), loaded));
    for (const tessel::FileOutcome& file : result.files) {
        if (file.alphaIgnored) {
            context.state.Report(AlphaNotStored(FileNameOf(file.path), *file.id));
            break;
        }
    }
}
