// tessel-cli diff: which pictures two firmwares hold differently.

#include <nlohmann/json.hpp>

#include "cli/ChosenFormats.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/FirmwareFile.h"
#include "cli/Texts.h"
#include "cli/Translation.h"
#include "pixels/PictureDiff.h"

namespace tessel::cli {

namespace {

constexpr int kJsonIndent = 2;
// As diff and cmp say it: the files differ.
constexpr int kDiffer = 1;

// A size that is not `present` becomes JSON null, so a reader can tell a missing picture from one
// of 0 x 0.
nlohmann::json SizeJson(uint32_t width, uint32_t height, bool present) {
    if (!present) {
        return nullptr;
    }
    return {{"width", width}, {"height", height}};
}

}  // namespace

int RunDiff(const DiffArguments& arguments, Console console) {
    if (arguments.firmwareA == kStandardStream && arguments.firmwareB == kStandardStream) {
        console.err << Translated(texts::kOneFirmwareFromStandardInput) << '\n';
        return kUsageError;
    }
    const FirmwarePair firmwares =
        LoadFirmwarePair(arguments.firmwareA, arguments.firmwareB, console.err);
    if (firmwares.a == nullptr) {
        return kUnreadableInput;
    }
    const std::vector<DifferingPicture> differing =
        DifferingPictures(*firmwares.a, *firmwares.b, ChosenFormats(arguments.allFormats));
    if (arguments.json) {
        nlohmann::json pictures = nlohmann::json::array();
        for (const DifferingPicture& picture : differing) {
            pictures.push_back(
                {{"id", picture.id},
                 {"status", DifferenceName(picture.difference)},
                 {"a", SizeJson(picture.widthA, picture.heightA,
                                picture.difference != PictureDifference::kOnlyInB)},
                 {"b", SizeJson(picture.widthB, picture.heightB,
                                picture.difference != PictureDifference::kOnlyInA)}});
        }
        console.out << pictures.dump(kJsonIndent) << '\n';
    } else {
        for (const DifferingPicture& picture : differing) {
            console.out << picture.id << '\t' << DifferenceText(picture) << '\n';
        }
    }
    return differing.empty() ? kSuccess : kDiffer;
}

}  // namespace tessel::cli
