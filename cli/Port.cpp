// tessel-cli port: a theme made for one firmware, renamed for another.

#include <nlohmann/json.hpp>

#include "cli/ChosenFormats.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/FirmwareFile.h"
#include "cli/MatchLines.h"
#include "cli/Texts.h"
#include "png/PictureFolder.h"
#include "png/ThemePort.h"

namespace tessel::cli {

namespace {

constexpr int kJsonIndent = 2;

}  // namespace

int RunPort(const PortArguments& arguments, Console console) {
    const Expected<std::vector<PicturePng>> listing = ListPicturePngs(arguments.theme);
    if (!listing) {
        console.err << texts::MessageWithDetail(listing.error()) << '\n';
        return kUnreadableInput;
    }
    const auto original =
        LoadFirmware(arguments.original, console.err, FirmwareNaming::kAmongSeveral);
    if (!original) {
        return kUnreadableInput;
    }
    const auto target = LoadFirmware(arguments.target, console.err, FirmwareNaming::kAmongSeveral);
    if (!target) {
        return kUnreadableInput;
    }
    const FirmwareMatch match(*original, *target, ChosenFormats(arguments.allFormats));
    const std::vector<PortedFile> ported = MatchThemeFiles(*listing, match);
    const Expected<void> copied = CopyPortedFiles(ported, arguments.output);
    if (!copied) {
        console.err << texts::MessageWithDetail(copied.error()) << '\n';
        return kRefused;
    }
    bool allPlaced = true;
    nlohmann::json lines = nlohmann::json::array();
    for (const PortedFile& file : ported) {
        allPlaced = allPlaced && file.match.Placed();
        const char* kind = MatchKindName(file.match.kind);
        const std::vector<uint32_t>& targets = file.match.targetIds;
        if (arguments.json) {
            // "new" keeps its one ID for the scripts that read it; a picture the target stores
            // several times is under each of "targets".
            lines.push_back({{"old", *file.file.id},
                             {"new", targets.empty() ? nlohmann::json(nullptr)
                                                     : nlohmann::json(targets.front())},
                             {"targets", targets},
                             {"match", kind}});
        } else {
            console.out << *file.file.id << '\t' << TargetList(targets) << '\t' << kind << '\n';
        }
    }
    if (arguments.json) {
        console.out << lines.dump(kJsonIndent) << '\n';
    }
    return allPlaced ? kSuccess : kSomeSkipped;
}

void AddPortCommand(CommandLine& line) {
    const auto port = std::make_shared<PortArguments>();
    CLI::App* command = line.Add(
        "port",
        gettext("Copy a theme made for ORIGINAL into OUT renamed for TARGET: each pic<ID>.png "
                "goes to the ID of TARGET's picture that its picture of ORIGINAL was found to "
                "be, by content; one line per file: OLD, NEW (or -), exact, similar, missing, "
                "ambiguous or not in original"),
        port, RunPort);
    command->add_option("THEME", port->theme, gettext("The theme's folder"))->required();
    command->add_option("--from", port->original, gettext("The firmware the theme was made for"))
        ->option_text("ORIGINAL")
        ->required();
    command->add_option("--to", port->target, gettext("The firmware to carry the theme to"))
        ->option_text("TARGET")
        ->required();
    command
        ->add_option("-o,--output", port->output,
                     gettext("The folder to write the renamed copies to"))
        ->option_text("OUT")
        ->required();
    AddAllFormats(command, port->allFormats);
    command->add_flag("--json", port->json, gettext("Print JSON"));
}

}  // namespace tessel::cli
