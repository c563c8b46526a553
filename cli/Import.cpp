// tessel-cli import and import-all: pictures in from PNG files, then one safe save.

#include "Commands.h"
#include "ExitStatus.h"
#include "FirmwareFile.h"
#include "PictureFolder.h"
#include "PngFilesImport.h"
#include "PngImport.h"
#include "PngMessages.h"
#include "ProgressLine.h"

namespace tessel::cli {

namespace {

// A PNG that shows exactly what the picture shows now, as an unedited exported file does,
// leaves the picture's words alone, so a round trip changes nothing.
constexpr ImportOptions kRoundTripImport{true};

const std::string& SaveTarget(const std::string& firmware, const std::string& output) {
    return output.empty() ? firmware : output;
}

}  // namespace

int RunImport(const ImportArguments& arguments, Console console) {
    const auto firmware = LoadFirmware(arguments.firmware, console.err);
    if (!firmware) {
        return kRefused;
    }
    const Result result = ImportPng(*firmware, arguments.png, arguments.id, kRoundTripImport);
    if (!result.ok) {
        console.err << result.message << '\n';
        return kRefused;
    }
    return SaveFirmware(*firmware, SaveTarget(arguments.firmware, arguments.output), console.err)
               ? kSuccess
               : kRefused;
}

int RunImportAll(const ImportAllArguments& arguments, Console console) {
    const auto firmware = LoadFirmware(arguments.firmware, console.err);
    if (!firmware) {
        return kRefused;
    }
    const PicturePngListing listing = ListPicturePngs(arguments.folder);
    if (!listing.ok) {
        console.err << listing.message << '\n';
        return kRefused;
    }
    if (listing.files.empty()) {
        console.err << messages::kNoPictureFiles << '\n';
        return kRefused;
    }
    // Everything goes into the model in memory first: one refused file and nothing is written.
    ProgressLine progress(console, "Importing");
    const FilesImportResult imported =
        ImportPngFiles(*firmware, listing.files, kRoundTripImport, progress.Callback());
    progress.Clear();
    if (!imported.ok) {
        console.err << imported.message << '\n';
        return kRefused;
    }
    if (!SaveFirmware(*firmware, SaveTarget(arguments.firmware, arguments.output), console.err)) {
        return kRefused;
    }
    for (const PicturePng& file : listing.files) {
        if (file.id) {
            console.out << *file.id << '\t' << file.path << '\n';
        }
    }
    return kSuccess;
}

}  // namespace tessel::cli
