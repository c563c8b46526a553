// tessel-cli make-theme and apply-theme: a theme file that travels without its firmware.

#include "cli/Gettext.h"

#include "cli/ChosenFormats.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/FirmwareFile.h"
#include "cli/MatchLines.h"
#include "cli/ProgressLine.h"
#include "cli/Texts.h"
#include "cli/Translation.h"
#include "texts/SharedTexts.h"
#include "theme/ThemeApplying.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeMaking.h"

namespace tessel::cli {

namespace {

// As diff and port say it: an input could not be read.
constexpr int kUnreadable = 2;

}  // namespace

// Both firmwares are loaded first, then MakeTheme writes the theme to `arguments.output`. A failed
// load and a failed make both end in kRefused; unlike RunApplyTheme, no separate status marks
// unreadable input.
int RunMakeTheme(const MakeThemeArguments& arguments, Console console) {
    const FirmwarePair firmwares =
        LoadFirmwarePair(arguments.original, arguments.edited, console.err);
    // Only `a` is tested although `*firmwares.b` is dereferenced below, so this relies on
    // LoadFirmwarePair never returning `a` without `b`.
    if (firmwares.a == nullptr) {
        return kRefused;
    }
    ProgressLine progress(console, gettext("Exporting"));
    const Expected<MadeTheme> made =
        MakeTheme(*firmwares.a, *firmwares.b, ChosenFormats(arguments.allFormats), arguments.output,
                  progress.Callback());
    progress.Clear();
    if (!made) {
        console.err << texts::MessageWithDetail(made.error()) << '\n';
        return kRefused;
    }
    // The count goes in twice, as a number and as the user's locale writes it: 2500 and "2,500",
    // say.
    console.out << tessel::texts::WroteTheme(made->ids.size(), Grouped(made->ids.size()),
                                             arguments.output, UserLanguage())
                << '\n';
    return kSuccess;
}

int RunApplyTheme(const ApplyThemeArguments& arguments, Console console) {
    const std::string& target = SaveTarget(arguments.firmware, arguments.output);
    // Tested before anything is loaded, so an unwritable target costs no import. A check saves
    // nothing and skips the test.
    if (!arguments.check && !WritableTarget(target, console.err)) {
        return kRefused;
    }
    return RunOnFirmware(
        LoadFirmware(arguments.firmware, console.err), kUnreadable, [&](FirmwareImage& firmware) {
            const Expected<ThemeFile> theme = ThemeFile::Open(arguments.theme);
            if (!theme) {
                console.err << texts::MessageWithDetail(theme.error()) << '\n';
                return kUnreadable;
            }
            const std::vector<ThemePlacement> placements = PlaceTheme(*theme, firmware);
            ProgressLine progress(console, gettext("Importing"));
            // Every picture format is admitted here, whereas RunMakeTheme leaves that to
            // `allFormats`.
            const ImportOptions options{true, PictureFormats::kAll, arguments.dither, std::nullopt};
            const FilesRun run =
                ApplyTheme(firmware, *theme, placements, options, progress.Callback());
            progress.Clear();
            // Returning here comes before SaveFirmware, so a failed import leaves its changes in
            // memory only.
            if (const FileOutcome* failed = run.Failure()) {
                console.err << texts::MessageWithDetail(*failed->error) << '\n';
                return kRefused;
            }
            for (const FileOutcome& file : run.files) {
                if (file.alphaIgnored) {
                    console.err << texts::AlphaNotStored(file.path, *file.id) << '\n';
                }
            }
            // Saving precedes the placement lines, so a failed save prints none of them. A check
            // has run the same import in memory and still prints them.
            if (!arguments.check && !SaveFirmware(firmware, target, console.err)) {
                return kRefused;
            }
            // One unplaced picture turns the status into kSomeSkipped, though the save is already
            // done: placed, unplaced, placed gives true, false, false. Without placements it stays
            // true, hence kSuccess.
            bool allPlaced = true;
            for (const ThemePlacement& placement : placements) {
                allPlaced = allPlaced && placement.match.Placed();
                console.out << placement.themeId << '\t' << TargetList(placement.match.targetIds)
                            << '\t' << MatchKindName(placement.match.kind) << '\n';
            }
            return allPlaced ? kSuccess : kSomeSkipped;
        });
}

}  // namespace tessel::cli
