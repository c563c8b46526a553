// File, Export PNG and File, Export All PNGs: pictures out of the firmware as PNG files that the
// load commands read back.

#include <memory>
#include <string>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include "app/FileCommands.h"
#include "app/Messages.h"
#include "app/StatusText.h"
#include "pixels/PictureListing.h"
#include "png/PictureName.h"
#include "png/PngExport.h"
#include "png/PngFolderExport.h"

namespace {

// Writes pictures `ids` into a folder the user chooses (asked with `question`, starting where the
// one last chosen for it was), showing progress titled `title`.
void ExportPicturesToFolder(CommandContext& context, const std::vector<uint32_t>& ids,
                            const wxString& message, FolderPurpose question,
                            const wxString& title) {
    const wxString folder = context.questions.chooseFolder(
        message, StartingFolder(context, question), wxDD_DEFAULT_STYLE);
    if (folder.empty()) {
        return;
    }
    context.state.SetLastFolder(question, folder);
    // Until its failure, if any, has been shown.
    RunGuard::Run run(context.guard);
    const tessel::Expected<tessel::FilesRun> exported = tessel::ExportPicturePngs(
        *context.state.Document().Firmware(), ids, std::string(folder.utf8_str()),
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
    context.state.Report(wxString::Format(_("Exported %s to %s/"), PictureCount(written),
                                          wxFileName::DirName(folder).GetDirs().empty()
                                              ? folder
                                              : wxFileName::DirName(folder).GetDirs().Last()));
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
