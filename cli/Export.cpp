// tessel-cli export and export-all: pictures out to PNG files.

#include "ChosenFormats.h"
#include "Commands.h"
#include "ExitStatus.h"
#include "FirmwareFile.h"
#include "PictureDiff.h"
#include "PictureListing.h"
#include "PngExport.h"
#include "PngFolderExport.h"
#include "PngMessages.h"
#include "ProgressLine.h"

namespace tessel::cli {

int RunExport(const ExportArguments& arguments, Console console) {
    const auto firmware = LoadFirmware(arguments.firmware, console.err);
    if (!firmware) {
        return kRefused;
    }
    const Result result =
        ExportPng(*firmware, arguments.id, arguments.png, ChosenFormats(arguments.allFormats));
    if (!result.ok) {
        console.err << result.message << '\n';
        return kRefused;
    }
    console.out << "Wrote picture " << arguments.id << " to " << arguments.png << '\n';
    return kSuccess;
}

int RunExportAll(const ExportAllArguments& arguments, Console console) {
    const auto firmware = LoadFirmware(arguments.firmware, console.err);
    if (!firmware) {
        return kRefused;
    }
    const PictureFormats formats = ChosenFormats(arguments.allFormats);
    std::vector<uint32_t> ids = ListedPictureIds(*firmware, formats);
    // A theme: only what was changed from the original.
    if (!arguments.changedFrom.empty()) {
        const auto original = LoadFirmware(arguments.changedFrom, console.err);
        if (!original) {
            return kRefused;
        }
        ids = ChangedPictureIds(*firmware, *original, formats);
    }
    ProgressLine progress(console, "Exporting");
    const FolderExportResult result =
        ExportPicturePngs(*firmware, ids, arguments.folder, formats, progress.Callback());
    progress.Clear();
    for (const std::string& path : result.written) {
        console.out << path << '\n';
    }
    // An empty picture has nothing to edit; passing it over keeps the folder a complete round
    // trip for every other picture.
    for (const uint32_t id : result.empty) {
        console.err << messages::EmptyPicture(id) << '\n';
    }
    if (!result.ok) {
        console.err << result.message << '\n';
        return kRefused;
    }
    return kSuccess;
}

}  // namespace tessel::cli
