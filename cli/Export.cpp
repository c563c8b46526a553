// tessel-cli export and export-all: pictures out to PNG files.

#include "cli/Gettext.h"

#include "cli/ChosenFormats.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/FirmwareFile.h"
#include "cli/ProgressLine.h"
#include "cli/Texts.h"
#include "cli/Translation.h"
#include "png/PictureFolder.h"
#include "png/PictureName.h"
#include "png/PngExport.h"
#include "png/PngFolderExport.h"

#include <vector>

namespace tessel::cli {

namespace {

// Removes the files that name a written picture in another spelling, which Load All PNGs would
// read into it as well, saying so on standard error. False when one could not be removed.
bool RemoveOtherSpellings(const std::vector<uint32_t>& written, const std::string& folder,
                          Console console) {
    const SpellingsRemoval removal = RemoveOtherSpellingsOf(written, folder);
    for (const PicturePng& removed : removal.removed) {
        console.err << texts::RemovedOtherSpelling(
                           removed.path, *removed.id,
                           PathInFolder(folder, PictureFileName(*removed.id)))
                    << '\n';
    }
    if (removal.failure) {
        console.err << texts::MessageWithDetail(*removal.failure) << '\n';
        return false;
    }
    return true;
}

// The files written on standard output, which is what scripts read; the pictures passed over,
// the files removed and the failure on standard error.
int ReportExport(const FilesRun& run, const std::string& folder, Console console) {
    std::vector<uint32_t> written;
    for (const FileOutcome& file : run.files) {
        if (file.state == FileState::kDone) {
            console.out << file.path << '\n';
            written.push_back(*file.id);
        }
    }
    // An empty picture has nothing to edit; passing it over keeps the folder a complete round
    // trip for every other picture.
    for (const FileOutcome& file : run.files) {
        if (file.state == FileState::kSkipped) {
            console.err << texts::MessageWithDetail(*file.error) << '\n';
        }
    }
    const bool removed = RemoveOtherSpellings(written, folder, console);
    if (const FileOutcome* failed = run.Failure()) {
        console.err << texts::MessageWithDetail(*failed->error) << '\n';
        return kRefused;
    }
    return run.cancelled || !removed ? kRefused : kSuccess;
}

// "-": the PNG alone on standard output, as a filter writes it, with nothing said beside it.
int ExportToStandardOutput(const FirmwareImage& firmware, const ExportArguments& arguments,
                           Console console) {
    const Expected<std::vector<uint8_t>> png = EncodePicturePng(
        ResolvePicture(firmware, arguments.id, ChosenFormats(arguments.allFormats)), arguments.png);
    if (!png) {
        console.err << texts::MessageWithDetail(png.error()) << '\n';
        return kRefused;
    }
    console.out.write(reinterpret_cast<const char*>(png->data()),
                      static_cast<std::streamsize>(png->size()));
    return kSuccess;
}

}  // namespace

int RunExport(const ExportArguments& arguments, Console console) {
    const bool toStandardOutput = arguments.png == kStandardStream;
    // Asked before the firmware is read: a PNG's bytes would garble the terminal.
    if (toStandardOutput && console.outIsTerminal) {
        console.err << Translated(texts::kPngNotToTerminal) << '\n';
        return kRefused;
    }
    return RunOnFirmware(
        ReadFirmware(arguments.firmware, console.err), kRefused, [&](FirmwareImage& firmware) {
            if (toStandardOutput) {
                return ExportToStandardOutput(firmware, arguments, console);
            }
            const Expected<void> exported = ExportPng(firmware, arguments.id, arguments.png,
                                                      ChosenFormats(arguments.allFormats));
            if (!exported) {
                console.err << texts::MessageWithDetail(exported.error()) << '\n';
                return kRefused;
            }
            console.out << Filled(gettext("Wrote picture %u to %s"), arguments.id,
                                  arguments.png.c_str())
                        << '\n';
            return kSuccess;
        });
}

int RunExportAll(const ExportAllArguments& arguments, Console console) {
    const PictureFormats formats = ChosenFormats(arguments.allFormats);
    return RunOnPicturesToExport(
        arguments.firmware, arguments.changedFrom, formats, console,
        [&](FirmwareImage& firmware, const std::vector<uint32_t>& ids) {
            ProgressLine progress(console, gettext("Exporting"));
            const Expected<FilesRun> run =
                ExportPicturePngs(firmware, ids, arguments.folder, formats, progress.Callback());
            progress.Clear();
            if (!run) {
                console.err << texts::MessageWithDetail(run.error()) << '\n';
                return kRefused;
            }
            return ReportExport(*run, arguments.folder, console);
        });
}

}  // namespace tessel::cli
