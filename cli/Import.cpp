// tessel-cli import and import-all: pictures in from PNG files, then one safe save.

#include "cli/Gettext.h"

#include "cli/ChosenFormats.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/FirmwareFile.h"
#include "cli/ProgressLine.h"
#include "cli/Texts.h"
#include "cli/Translation.h"
#include "png/PictureFolder.h"
#include "png/PngFilesImport.h"
#include "png/PngImport.h"
#include "png/ThemePort.h"

namespace tessel::cli {

namespace {

// A PNG that shows exactly what the picture shows now, as an unedited exported file does,
// leaves the picture's words alone, so a round trip changes nothing.
template <typename Arguments>
ImportOptions RoundTripImport(const Arguments& arguments) {
    return ImportOptions{true, ChosenFormats(arguments.allFormats), arguments.dither,
                         arguments.fit};
}

}  // namespace

int RunImport(const ImportArguments& arguments, Console console) {
    const std::string& target = SaveTarget(arguments.firmware, arguments.output);
    if (!WritableTarget(target, console.err)) {
        return kRefused;
    }
    return RunOnFirmware(
        LoadFirmware(arguments.firmware, console.err), kRefused, [&](FirmwareImage& firmware) {
            const Expected<Imported> imported =
                ImportPng(firmware, arguments.png, arguments.id, RoundTripImport(arguments));
            if (!imported) {
                console.err << texts::MessageWithDetail(imported.error()) << '\n';
                return kRefused;
            }
            // An import that succeeded may still have something to say.
            if (imported->alphaIgnored) {
                console.err << texts::AlphaNotStored(arguments.png, arguments.id) << '\n';
            }
            if (!SaveFirmware(firmware, target, console.err)) {
                return kRefused;
            }
            console.out << Filled(gettext("Wrote picture %u from %s into %s"), arguments.id,
                                  arguments.png.c_str(), target.c_str())
                        << '\n';
            return kSuccess;
        });
}

namespace {

// The files a run passed over, each with why.
void ReportSkipped(const std::vector<FileOutcome>& files, const ImportAllArguments& arguments,
                   std::ostream& err) {
    for (const FileOutcome& file : files) {
        if (file.state == FileState::kSkipped) {
            err << Filled(
                       gettext("Skipped: %s"),
                       texts::MessageWithDetail(*file.error, arguments.madeFor, arguments.firmware)
                           .c_str())
                << '\n';
        }
    }
}

int ImportFiles(FirmwareImage& firmware, std::vector<PicturePng> files,
                const ImportAllArguments& arguments, Console console) {
    // A theme made for another firmware: each file goes where its picture went, and a file
    // whose picture went nowhere is passed over like a file that does not fit.
    std::vector<FileOutcome> notPlaced;
    if (!arguments.madeFor.empty()) {
        const auto original =
            LoadFirmware(arguments.madeFor, console.err, FirmwareNaming::kAmongSeveral);
        if (!original) {
            return kRefused;
        }
        const FirmwareMatch match(*original, firmware, ChosenFormats(arguments.allFormats));
        RetargetedTheme theme = RetargetTheme(MatchThemeFiles(files, match));
        files = std::move(theme.placed);
        notPlaced = std::move(theme.notPlaced);
    }
    // Everything goes into the model in memory first: one refused file and nothing is written,
    // unless refused files are to be passed over.
    const bool skip = arguments.skipMismatched || arguments.check || !arguments.madeFor.empty();
    ProgressLine progress(console, gettext("Importing"));
    const FilesRun run =
        ImportPngFiles(firmware, files, RoundTripImport(arguments), progress.Callback(),
                       skip ? RefusedFiles::kSkip : RefusedFiles::kStop);
    progress.Clear();
    for (const FileOutcome& file : run.files) {
        if (file.alphaIgnored) {
            console.err << texts::AlphaNotStored(file.path, *file.id) << '\n';
        }
    }
    if (const FileOutcome* failed = run.Failure()) {
        console.err << texts::MessageWithDetail(*failed->error) << '\n';
        return kRefused;
    }
    if (run.cancelled) {
        return kRefused;
    }
    ReportSkipped(notPlaced, arguments, console.err);
    ReportSkipped(run.files, arguments, console.err);
    if (!arguments.check &&
        !SaveFirmware(firmware, SaveTarget(arguments.firmware, arguments.output), console.err)) {
        return kRefused;
    }
    for (const FileOutcome& file : run.files) {
        if (file.state == FileState::kDone) {
            console.out << *file.id << '\t' << file.path << '\n';
        }
    }
    return notPlaced.empty() && run.Count(FileState::kSkipped) == 0 ? kSuccess : kSomeSkipped;
}

}  // namespace

int RunImportAll(const ImportAllArguments& arguments, Console console) {
    if (!arguments.check &&
        !WritableTarget(SaveTarget(arguments.firmware, arguments.output), console.err)) {
        return kRefused;
    }
    return RunOnFirmware(LoadFirmware(arguments.firmware, console.err,
                                      arguments.madeFor.empty() ? FirmwareNaming::kWindowsWords
                                                                : FirmwareNaming::kAmongSeveral),
                         kRefused, [&](FirmwareImage& firmware) {
                             Expected<std::vector<PicturePng>> listing =
                                 ListPicturePngs(arguments.folder);
                             if (!listing) {
                                 console.err << texts::MessageWithDetail(listing.error()) << '\n';
                                 return kRefused;
                             }
                             if (listing->empty()) {
                                 console.err << texts::NoPictureFiles() << '\n';
                                 return kRefused;
                             }
                             return ImportFiles(firmware, std::move(*listing), arguments, console);
                         });
}

}  // namespace tessel::cli
