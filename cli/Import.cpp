// tessel-cli import and import-all: pictures in from PNG files, then one safe save.

#include "ChosenFormats.h"
#include "Commands.h"
#include "ExitStatus.h"
#include "FirmwareFile.h"
#include "PictureFolder.h"
#include "PngFilesImport.h"
#include "PngImport.h"
#include "PngMessages.h"
#include "ProgressLine.h"
#include "ThemePort.h"

namespace tessel::cli {

namespace {

// A PNG that shows exactly what the picture shows now, as an unedited exported file does,
// leaves the picture's words alone, so a round trip changes nothing.
template <typename Arguments>
ImportOptions RoundTripImport(const Arguments& arguments) {
    return ImportOptions{true, ChosenFormats(arguments.allFormats), arguments.dither,
                         arguments.fit};
}

// An import that succeeded may still have something to say.
void ReportNotice(const ImportResult& result, const std::string& png, uint32_t id,
                  std::ostream& err) {
    if (result.alphaIgnored) {
        err << messages::AlphaNotStored(png, id) << '\n';
    }
}

const std::string& SaveTarget(const std::string& firmware, const std::string& output) {
    return output.empty() ? firmware : output;
}

}  // namespace

int RunImport(const ImportArguments& arguments, Console console) {
    if (!WritableTarget(SaveTarget(arguments.firmware, arguments.output), console.err)) {
        return kRefused;
    }
    const auto firmware = LoadFirmware(arguments.firmware, console.err);
    if (!firmware) {
        return kRefused;
    }
    const ImportResult result =
        ImportPng(*firmware, arguments.png, arguments.id, RoundTripImport(arguments));
    if (!result.ok) {
        console.err << result.message << '\n';
        return kRefused;
    }
    ReportNotice(result, arguments.png, arguments.id, console.err);
    const std::string& target = SaveTarget(arguments.firmware, arguments.output);
    if (!SaveFirmware(*firmware, target, console.err)) {
        return kRefused;
    }
    console.out << "Wrote picture " << arguments.id << " from " << arguments.png << " into "
                << target << '\n';
    return kSuccess;
}

int RunImportAll(const ImportAllArguments& arguments, Console console) {
    if (!arguments.check &&
        !WritableTarget(SaveTarget(arguments.firmware, arguments.output), console.err)) {
        return kRefused;
    }
    const auto firmware = LoadFirmware(arguments.firmware, console.err);
    if (!firmware) {
        return kRefused;
    }
    PicturePngListing listing = ListPicturePngs(arguments.folder);
    if (!listing.ok) {
        console.err << listing.message << '\n';
        return kRefused;
    }
    if (listing.files.empty()) {
        console.err << messages::kNoPictureFiles << '\n';
        return kRefused;
    }
    // A theme made for another firmware: each file goes where its picture went, and a file
    // whose picture went nowhere is passed over like a file that does not fit.
    std::vector<SkippedPng> notPlaced;
    if (!arguments.madeFor.empty()) {
        const auto original = LoadFirmware(arguments.madeFor, console.err);
        if (!original) {
            return kRefused;
        }
        const FirmwareMatch match(*original, *firmware, ChosenFormats(arguments.allFormats));
        RetargetedTheme theme = RetargetTheme(MatchThemeFiles(listing.files, match),
                                              arguments.madeFor, arguments.firmware);
        listing.files = std::move(theme.placed);
        notPlaced = std::move(theme.notPlaced);
    }
    // Everything goes into the model in memory first: one refused file and nothing is written,
    // unless refused files are to be passed over.
    const bool skip = arguments.skipMismatched || arguments.check || !arguments.madeFor.empty();
    ProgressLine progress(console, "Importing");
    const FilesImportResult imported =
        ImportPngFiles(*firmware, listing.files, RoundTripImport(arguments), progress.Callback(),
                       skip ? RefusedFiles::kSkip : RefusedFiles::kStop);
    progress.Clear();
    for (const PicturePng& file : imported.alphaIgnored) {
        console.err << messages::AlphaNotStored(file.path, *file.id) << '\n';
    }
    if (!imported.ok) {
        console.err << imported.message << '\n';
        return kRefused;
    }
    const auto reportSkipped = [&console](const std::vector<SkippedPng>& files) {
        for (const SkippedPng& skipped : files) {
            console.err << "Skipped: " << skipped.message;
            if (!skipped.reason.empty()) {
                console.err << " (" << skipped.reason << ')';
            }
            console.err << '\n';
        }
    };
    reportSkipped(notPlaced);
    reportSkipped(imported.skipped);
    if (!arguments.check &&
        !SaveFirmware(*firmware, SaveTarget(arguments.firmware, arguments.output), console.err)) {
        return kRefused;
    }
    size_t next = 0;
    for (const PicturePng& file : listing.files) {
        const bool wasSkipped =
            next < imported.skipped.size() && imported.skipped[next].file.path == file.path;
        next += wasSkipped ? 1 : 0;
        if (file.id && !wasSkipped) {
            console.out << *file.id << '\t' << file.path << '\n';
        }
    }
    return imported.skipped.empty() && notPlaced.empty() ? kSuccess : kSomeSkipped;
}

}  // namespace tessel::cli
