// tessel-cli export and export-all: pictures out to PNG files.

#include "cli/Gettext.h"

#include "cli/ChosenFormats.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/FirmwareFile.h"
#include "cli/ProgressLine.h"
#include "cli/Texts.h"
#include "cli/Translation.h"
#include "png/PngExport.h"
#include "png/PngFolderExport.h"

namespace tessel::cli {

namespace {

// The files written on standard output; the pictures passed over and the failure on standard
// error.
int ReportExport(const FilesRun& run, Console console) {
    for (const FileOutcome& file : run.files) {
        if (file.state == FileState::kDone) {
            console.out << file.path << '\n';
        }
    }
    // An empty picture has nothing to edit; passing it over keeps the folder a complete round
    // trip for every other picture.
    for (const FileOutcome& file : run.files) {
        if (file.state == FileState::kSkipped) {
            console.err << texts::Message(*file.error) << '\n';
        }
    }
    if (const FileOutcome* failed = run.Failure()) {
        console.err << texts::Message(*failed->error) << '\n';
        return kRefused;
    }
    return run.cancelled ? kRefused : kSuccess;
}

}  // namespace

int RunExport(const ExportArguments& arguments, Console console) {
    return RunOnFirmware(arguments.firmware, console, kRefused, [&](FirmwareImage& firmware) {
        const Expected<void> exported =
            ExportPng(firmware, arguments.id, arguments.png, ChosenFormats(arguments.allFormats));
        if (!exported) {
            console.err << texts::Message(exported.error()) << '\n';
            return kRefused;
        }
        console.out << Filled(gettext("Wrote picture %u to %s"), arguments.id,
                              arguments.png.c_str())
                    << '\n';
        return kSuccess;
    });
}

int RunExportAll(const ExportAllArguments& arguments, Console console) {
    return RunOnFirmware(arguments.firmware, console, kRefused, [&](FirmwareImage& firmware) {
        const PictureFormats formats = ChosenFormats(arguments.allFormats);
        const std::optional<std::vector<uint32_t>> ids =
            PicturesToExport(firmware, formats, arguments.changedFrom, console.err);
        if (!ids) {
            return kRefused;
        }
        ProgressLine progress(console, gettext("Exporting"));
        const Expected<FilesRun> run =
            ExportPicturePngs(firmware, *ids, arguments.folder, formats, progress.Callback());
        progress.Clear();
        if (!run) {
            console.err << texts::Message(run.error()) << '\n';
            return kRefused;
        }
        return ReportExport(*run, console);
    });
}

}  // namespace tessel::cli
