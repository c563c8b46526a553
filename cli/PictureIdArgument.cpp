#include "cli/PictureIdArgument.h"

#include "cli/Gettext.h"

#include <limits>

#include "cli/Translation.h"

namespace tessel::cli {

std::optional<uint32_t> ParsePictureId(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > std::numeric_limits<uint32_t>::max()) {
            return std::nullopt;
        }
    }
    return static_cast<uint32_t>(value);
}

CLI::Validator PictureIdValidator() {
    // A transform: the text CLI11 converts afterwards is the canonical decimal form, which its
    // base-guessing conversion reads the same way (no leading zero, so never octal).
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<uint32_t> id = ParsePictureId(text);
            if (!id) {
                return tessel::cli::Filled(
                    gettext("a picture ID is an unsigned decimal number below 4294967296, not %s"),
                    text.c_str());
            }
            text = std::to_string(*id);
            return {};
        },
        "ID", "PICTURE_ID");
}

}  // namespace tessel::cli
