// File, Export PNG and File, Export All PNGs: pictures out of the firmware as PNG files that the
// load commands read back.

#include <memory>
#include <string>
#include <vector>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include "app/CorePath.h"
#include "app/FileCommands.h"
#include "app/Messages.h"
#include "app/StatusText.h"
#include "pixels/PictureListing.h"
#include "png/PictureFolder.h"
#include "png/PictureName.h"
#include "png/PngExport.h"
#include "png/PngFolderExport.h"

namespace {

// So many names are read at a glance; the rest are counted.
constexpr size_t kFilesNamed = 10;

// The folder as the status bar and the questions name it: its own name.
wxString FolderName(const wxString& folder) {
    const wxArrayString dirs = wxFileName::DirName(folder).GetDirs();
    return dirs.empty() ? folder : dirs.Last();
}

wxString ReplacedFilesDetail(const std::vector<std::string>& files) {
    wxString detail = _(texts::kReplaceFilesDetail);
    for (size_t file = 0; file < files.size() && file < kFilesNamed; ++file) {
        detail += "\n" + wxFileName(FromCorePath(files[file])).GetFullName();
    }
    if (files.size() > kFilesNamed) {
        const size_t rest = files.size() - kFilesNamed;
        detail += "\n" + wxString::Format(wxPLURAL("and %s more", "and %s more", rest),
                                          GroupedNumber(rest));
    }
    return detail;
}

// Before an export of `ids` into `folder` writes over files there: asks once, saying how many,
// and false when the user cancels, or when the folder cannot be listed, which is said.
bool ReadyToReplace(CommandContext& context, const std::vector<uint32_t>& ids,
                    const wxString& folder, const wxString& title) {
    const tessel::Expected<std::vector<std::string>> replaced =
        tessel::FilesAnExportReplaces(*context.state.Document().Firmware(), ids, CorePath(folder),
                                      context.state.Pictures().Formats());
    if (!replaced) {
        context.messages.Oops(MessageByPath(replaced.error()));
        return false;
    }
    if (replaced->empty()) {
        return true;
    }
    return context.messages.Ask(
               BoxMessage(wxString::Format(_(texts::kReplaceFilesQuestion),
                                           FileCount(replaced->size()), FolderName(folder)),
                          title, wxOK | wxCANCEL | wxCANCEL_DEFAULT)
                   .Detail(ReplacedFilesDetail(*replaced))
                   .Labels({_(texts::kReplaceAnswer), _(texts::kCancelAnswer)})
                   .AboutTheWindow()) == wxID_OK;
}

// After the export: a file that names one of the pictures written in another spelling would be
// read into it as well, so it goes.
void RemoveOtherSpellings(CommandContext& context, const tessel::FilesRun& exported,
                          const wxString& folder) {
    std::vector<uint32_t> written;
    for (const tessel::FileOutcome& file : exported.files) {
        if (file.state == tessel::FileState::kDone && file.id) {
            written.push_back(*file.id);
        }
    }
    const tessel::SpellingsRemoval removal =
        tessel::RemoveOtherSpellingsOf(written, CorePath(folder));
    if (removal.failure) {
        context.messages.Failure(*removal.failure);
    }
}

// Writes pictures `ids` into a folder the user chooses (asked with `question`, starting where the
// one last chosen for it was), showing progress titled `title`. Files it would write over are
// asked about first.
void ExportPicturesToFolder(CommandContext& context, const std::vector<uint32_t>& ids,
                            const wxString& message, FolderPurpose question,
                            const wxString& title) {
    const wxString folder = context.questions.chooseFolder(
        message, StartingFolder(context, question), wxDD_DEFAULT_STYLE);
    if (folder.empty()) {
        return;
    }
    context.state.SetLastFolder(question, folder);
    if (!ReadyToReplace(context, ids, folder, title)) {
        return;
    }
    // Until its failure, if any, has been shown.
    RunGuard::Run run(context.guard);
    const tessel::Expected<tessel::FilesRun> exported =
        tessel::ExportPicturePngs(*context.state.Document().Firmware(), ids, CorePath(folder),
                                  context.state.Pictures().Formats(), run.Progress(title));
    const auto writtenBefore = [](size_t written) {
        return wxString::Format(
            wxPLURAL("%s had been written before it.", "%s had been written before it.", written),
            PictureCount(written));
    };
    if (!exported) {
        context.messages.Failure(exported.error(), writtenBefore(0));
        return;
    }
    RemoveOtherSpellings(context, *exported, folder);
    const size_t written = exported->Count(tessel::FileState::kDone);
    if (exported->cancelled) {
        context.state.Report(
            wxString::Format(_("Cancelled after exporting %s"), PictureCount(written)));
        return;
    }
    if (const tessel::FileOutcome* failed = exported->Failure()) {
        context.messages.Failure(*failed->error, writtenBefore(written));
        return;
    }
    // The folder's own name, ended by the system's separator as a folder is written.
    const wxString name = FolderName(folder);
    const wxString separator = wxFileName::GetPathSeparator();
    context.state.Report(wxString::Format(_("Exported %s to %s"), PictureCount(written),
                                          name.EndsWith(separator) ? name : name + separator));
}

}  // namespace

void ExportPngCommand(CommandContext& context) {
    if (!FirmwareHeld(context, _(texts::kNoFirmwareToExportFrom))) {
        return;
    }
    const uint32_t id = context.state.Pictures().IdOnShow();
    const wxString path = context.questions.chooseFile(
        _(texts::kExportPngMessage), wxEmptyString, wxString::FromUTF8(tessel::PictureFileName(id)),
        _(texts::kPngWildcard), wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return;
    }
    const tessel::Expected<void> exported =
        tessel::ExportPng(*context.state.Document().Firmware(), id, std::string(path.utf8_str()),
                          context.state.Pictures().Formats());
    if (!exported) {
        context.messages.Failure(exported.error());
        return;
    }
    context.state.Report(wxString::Format(_("Exported picture %u to %s"), id, path));
}

void ExportAllPngsCommand(CommandContext& context) {
    if (!FirmwareHeld(context, _(texts::kNoFirmwareToExportFrom))) {
        return;
    }
    ExportPicturesToFolder(context,
                           tessel::ListedPictureIds(*context.state.Document().Firmware(),
                                                    context.state.Pictures().Formats()),
                           _(texts::kExportAllPngsMessage), FolderPurpose::kExportAllPngs,
                           _(texts::kExportAllPngsTitle));
}

void ExportChangedPngsCommand(CommandContext& context) {
    if (!FirmwareHeld(context, _(texts::kNoFirmwareToExportFrom))) {
        return;
    }
    ExportPicturesToFolder(context, context.state.Pictures().MarkedIds(),
                           _(texts::kExportChangedPngsMessage), FolderPurpose::kExportChangedPngs,
                           _(texts::kExportChangedPngsTitle));
}
