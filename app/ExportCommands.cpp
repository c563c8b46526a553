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
#include "app/PathQuestions.h"
#include "app/PictureList.h"
#include "app/ProgressRun.h"
#include "app/StatusText.h"
#include "pixels/PictureListing.h"
#include "png/PictureName.h"
#include "png/PngExport.h"
#include "png/PngFolderExport.h"

namespace {

// Writes pictures `ids` into a folder the user chooses (asked with `question`, starting where the
// one last chosen for it was), showing progress titled `title`.
void ExportPicturesToFolder(CommandContext& context, const std::vector<uint32_t>& ids,
                            const wxString& message, WindowSettings::Folder question,
                            const wxString& title) {
    const wxString folder = context.questions.chooseFolder(
        message, StartingFolder(context, question), wxDD_DEFAULT_STYLE);
    if (folder.empty()) {
        return;
    }
    context.settings.SetLastFolder(question, folder);
    // Until its failure, if any, has been shown.
    const Runner::Run run(context.runner);
    ProgressRun progress(context.runner, title);
    const tessel::Expected<tessel::FilesRun> exported =
        tessel::ExportPicturePngs(*context.document.Firmware(), ids, std::string(folder.utf8_str()),
                                  context.pictures.Formats(), progress.Progress());
    if (!exported) {
        ShowFailure(exported.error(),
                    wxString::Format(wxPLURAL("%s had been written before it.",
                                              "%s had been written before it.", 0),
                                     PictureCount(0)));
        return;
    }
    const size_t written = exported->Count(tessel::FileState::kDone);
    if (exported->cancelled) {
        context.view.Report(
            wxString::Format(_("Cancelled after exporting %s"), PictureCount(written)));
        return;
    }
    if (const tessel::FileOutcome* failed = exported->Failure()) {
        ShowFailure(*failed->error,
                    wxString::Format(wxPLURAL("%s had been written before it.",
                                              "%s had been written before it.", written),
                                     PictureCount(written)));
        return;
    }
    context.view.Report(wxString::Format(_("Exported %s to %s/"), PictureCount(written),
                                         wxFileName::DirName(folder).GetDirs().empty()
                                             ? folder
                                             : wxFileName::DirName(folder).GetDirs().Last()));
}

}  // namespace

void ExportPngCommand(CommandContext& context) {
    if (!FirmwareHeld(context, _(texts::kNoFirmwareToExportFrom))) {
        return;
    }
    const uint32_t id = context.pictures.IdOnShow();
    const wxString path = context.questions.chooseFile(
        _(texts::kExportPngMessage), wxEmptyString, wxString::FromUTF8(tessel::PictureFileName(id)),
        _(texts::kPngWildcard), wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return;
    }
    const tessel::Expected<void> exported = tessel::ExportPng(
        *context.document.Firmware(), id, std::string(path.utf8_str()), context.pictures.Formats());
    if (!exported) {
        ShowFailure(exported.error());
        return;
    }
    context.view.Report(wxString::Format(_("Exported picture %u to %s"), id, path));
}

void ExportAllPngsCommand(CommandContext& context) {
    if (!FirmwareHeld(context, _(texts::kNoFirmwareToExportFrom))) {
        return;
    }
    ExportPicturesToFolder(
        context, tessel::ListedPictureIds(*context.document.Firmware(), context.pictures.Formats()),
        _(texts::kExportAllPngsMessage), WindowSettings::Folder::kExportAllPngs,
        _(texts::kExportAllPngsTitle));
}

void ExportChangedPngsCommand(CommandContext& context) {
    if (!FirmwareHeld(context, _(texts::kNoFirmwareToExportFrom))) {
        return;
    }
    ExportPicturesToFolder(
        context, context.pictures.MarkedIds(), _(texts::kExportChangedPngsMessage),
        WindowSettings::Folder::kExportChangedPngs, _(texts::kExportChangedPngsTitle));
}
