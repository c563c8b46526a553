// tessel-cli port: a theme made for one firmware, renamed for another.

#include <nlohmann/json.hpp>

#include "cli/ChosenFormats.h"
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

}  // namespace tessel::cli
