// tessel-cli make-theme and apply-theme: a theme file that travels without its firmware.

#include "cli/Gettext.h"

#include "cli/ChosenFormats.h"
#include "cli/CommandLine.h"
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

int RunMakeTheme(const MakeThemeArguments& arguments, Console console) {
    const FirmwarePair firmwares =
        LoadFirmwarePair(arguments.original, arguments.edited, console.err);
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
    console.out << tessel::texts::WroteTheme(made->ids.size(), Grouped(made->ids.size()),
                                             arguments.output, UserLanguage())
                << '\n';
    return kSuccess;
}

int RunApplyTheme(const ApplyThemeArguments& arguments, Console console) {
    const std::string& target = SaveTarget(arguments.firmware, arguments.output);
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
            const ImportOptions options{true, PictureFormats::kAll, arguments.dither, std::nullopt};
            const FilesRun run =
                ApplyTheme(firmware, *theme, placements, options, progress.Callback());
            progress.Clear();
            if (const FileOutcome* failed = run.Failure()) {
                console.err << texts::MessageWithDetail(*failed->error) << '\n';
                return kRefused;
            }
            for (const FileOutcome& file : run.files) {
                if (file.alphaIgnored) {
                    console.err << texts::AlphaNotStored(file.path, *file.id) << '\n';
                }
            }
            if (!arguments.check && !SaveFirmware(firmware, target, console.err)) {
                return kRefused;
            }
            bool allPlaced = true;
            for (const ThemePlacement& placement : placements) {
                allPlaced = allPlaced && placement.match.Placed();
                console.out << placement.themeId << '\t' << TargetList(placement.match.targetIds)
                            << '\t' << MatchKindName(placement.match.kind) << '\n';
            }
            return allPlaced ? kSuccess : kSomeSkipped;
        });
}

void AddThemeCommands(CommandLine& line) {
    const auto makeTheme = std::make_shared<MakeThemeArguments>();
    CLI::App* command = line.Add(
        "make-theme",
        gettext("Write a theme file of what EDITED changed from ORIGINAL: a zip of the changed "
                "pictures as pic<ID>.png and theme.json, which lets apply-theme find where each "
                "belongs in any firmware; unzipped, it is a folder import-all reads"),
        makeTheme, RunMakeTheme);
    command->add_option("ORIGINAL", makeTheme->original, gettext("The firmware before the edit"))
        ->required();
    command->add_option("EDITED", makeTheme->edited, gettext("The edited firmware"))->required();
    command->add_option("-o,--output", makeTheme->output, gettext("The theme file to write"))
        ->option_text("THEME.zip")
        ->required();
    AddAllFormats(command, makeTheme->allFormats);

    const auto applyTheme = std::make_shared<ApplyThemeArguments>();
    command = line.Add(
        "apply-theme",
        gettext("Apply a theme file to FIRMWARE, each picture where its original is found by "
                "content, then save; one line per picture: ID, the pictures it went to (or -), "
                "exact, similar, missing or ambiguous; exit 3 when some were not placed, 2 when "
                "FIRMWARE or THEME cannot be read"),
        applyTheme, RunApplyTheme);
    AddFirmware(command, applyTheme->firmware);
    command->add_option("THEME", applyTheme->theme, gettext("The theme file to read"))->required();
    AddOutput(command, applyTheme->output);
    AddDither(command, applyTheme->dither);
    command->add_flag("--check", applyTheme->check,
                      gettext("Do everything but write: say where each picture goes"));
}

}  // namespace tessel::cli
