// tessel-cli list: the pictures as the window lists them, or every mapped picture.

#include <nlohmann/json.hpp>

#include "cli/ChosenFormats.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/FirmwareFile.h"
#include "cli/FormatJson.h"
#include "cli/HexText.h"
#include "pixels/PictureListing.h"

namespace tessel::cli {

namespace {

constexpr int kJsonIndent = 2;

// One row of the output. The record is a reference, not a copy, so a row must not outlive the
// firmware it came from.
struct ListedPicture {
    uint32_t id;
    const ImageRecord& record;
};

// With `all`, `formats` plays no part: every mapped picture is taken, in the map's order.
// Otherwise ListedPictureIds decides which pictures appear and in what order.
std::vector<ListedPicture> PicturesToList(const FirmwareImage& firmware, bool all,
                                          PictureFormats formats) {
    std::vector<ListedPicture> pictures;
    if (all) {
        // Bound by reference, so the stored record is the map's own and stays valid after the
        // loop.
        for (const auto& [id, record] : firmware.m_images) {
            pictures.push_back({id, record});
        }
    } else {
        for (const uint32_t id : ListedPictureIds(firmware, formats)) {
            // The lookup is dereferenced at once, so each listed ID must have a record.
            pictures.push_back({id, *firmware.GetImage(id)});
        }
    }
    return pictures;
}

void PrintList(const std::vector<ListedPicture>& pictures, bool json, std::ostream& out) {
    if (json) {
        // An explicit array, so that no pictures print as []; the text form then prints nothing.
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const ListedPicture& picture : pictures) {
            list.push_back({{"id", picture.id},
                            {"width", picture.record.width},
                            {"height", picture.record.height},
                            {"format", HexCode(picture.record.format)},
                            {"formatName", FormatNameJson(picture.record.format)}});
        }
        out << list.dump(kJsonIndent) << '\n';
        return;
    }
    // No heading and no format name, just four tab-separated fields: picture 7 of 320 by 240 in
    // format 0x565 gives 7, 320, 240, 0x565.
    for (const ListedPicture& picture : pictures) {
        out << picture.id << '\t' << picture.record.width << '\t' << picture.record.height << '\t'
            << HexCode(picture.record.format) << '\n';
    }
}

}  // namespace

int RunList(const ListArguments& arguments, Console console) {
    return RunOnFirmware(
        ReadFirmware(arguments.firmware, console.err), kRefused, [&](FirmwareImage& firmware) {
            PrintList(PicturesToList(firmware, arguments.all, ChosenFormats(arguments.allFormats)),
                      arguments.json, console.out);
            return kSuccess;
        });
}

}  // namespace tessel::cli
