/*
 * Converts a theme's manifest to JSON text and back. ManifestText writes the fields of each
 * picture; ParseManifest parses under limits on depth and number of values, settles the version,
 * then has ReadPicture check the pictures one at a time. The first fault ends the reading, and no
 * partly read manifest is returned.
 */
#include "theme/ThemeManifest.h"

#include <limits>
#include <optional>
#include <unordered_set>

#include "model/FirmwareFormat.h"
#include "pixels/PictureFormat.h"
#include "theme/HexBytes.h"
#include "theme/JsonFields.h"

namespace tessel {

namespace {

constexpr ErrorCode kMalformed = ErrorCode::kThemeManifestMalformed;
// The top object, the list, a picture, its fields.
constexpr size_t kMaxDepth = 3;
constexpr size_t kFieldsPerPicture = 7;
// Comes to 524,292: 8 for each of 65,536 pictures, and 4 more.
constexpr size_t kMaxValues = 4 + kMaxThemePictures * (kFieldsPerPicture + 1);
constexpr size_t kHashDigits = 16;

Expected<ThemePicture> ReadPicture(const JsonFields& fields) {
    const Expected<PictureFields> named = ReadPictureFields(fields);
    if (!named) {
        return Failure(named.error());
    }
    const auto hash = fields.Text("hash");
    if (!hash) {
        return Failure(hash.error());
    }
    const auto fingerprint = fields.Text("fingerprint");
    if (!fingerprint) {
        return Failure(fingerprint.error());
    }
    ThemePicture picture;
    picture.id = named->id;
    picture.width = named->width;
    picture.height = named->height;
    picture.format = named->format;
    const std::optional<std::vector<uint8_t>> hashBytes = BytesOfHex(*hash);
    // Sixteen digits are eight bytes, which fill the 64-bit hash exactly; fewer or more are
    // refused even if they are valid hex.
    if (hash->size() != kHashDigits || !hashBytes) {
        return Failure(fields.Wrong("hash"));
    }
    for (const uint8_t byte : *hashBytes) {
        // The first byte ends up highest, matching the order ManifestText writes: a text ending in
        // 0102, with zeros before it, gives 0x01, then 0x0102, which is 258.
        picture.hash = picture.hash << 8 | byte;
    }
    std::optional<std::vector<uint8_t>> cells = BytesOfHex(*fingerprint);
    // The expected length follows from the picture's sides, so these must have been read before.
    if (!cells || cells->size() != FingerprintBytes(picture.width, picture.height)) {
        return Failure(fields.Wrong("fingerprint"));
    }
    // The grid's sides are not stored in the JSON but worked out again from the picture's size.
    picture.fingerprint.columns = FingerprintSide(picture.width);
    picture.fingerprint.rows = FingerprintSide(picture.height);
    picture.fingerprint.cells = std::move(*cells);
    return picture;
}

}  // namespace

std::string ManifestText(const ThemeManifest& manifest) {
    std::vector<nlohmann::ordered_json> lines;
    for (const ThemePicture& picture : manifest.pictures) {
        std::vector<uint8_t> hash;
        // Highest byte first. `shift` has to be signed: the loop ends when it goes from 0 to -8,
        // which an unsigned type could not reach.
        for (int shift = 56; shift >= 0; shift -= 8) {
            hash.push_back(static_cast<uint8_t>(picture.hash >> shift));
        }
        // An ordered_json keeps the fields in the order given here, where the plain json type
        // would sort them by name.
        lines.push_back({{"id", picture.id},
                         {"width", picture.width},
                         {"height", picture.height},
                         {"format", FormatName(picture.format)},
                         {"hash", HexOfBytes(hash)},
                         {"fingerprint", HexOfBytes(picture.fingerprint.cells)}});
    }
    return OneElementALine("\"version\": " + std::to_string(kThemeVersion), "pictures", lines);
}

Expected<ThemeManifest> ParseManifest(const std::string& text, const std::string& themePath) {
    const Expected<nlohmann::json> json = ParseBoundedObject(
        text, kMaxValues, kMaxDepth, ErrorCode::kThemeManifestNotJson, themePath);
    if (!json) {
        return Failure(json.error());
    }
    const JsonFields top(*json, {}, kMalformed, themePath);
    // Accepts any version from 1 up, so that a newer one reaches the next test and is reported as
    // newer rather than as malformed.
    const Expected<uint64_t> version =
        top.Unsigned("version", 1, std::numeric_limits<uint64_t>::max());
    if (!version) {
        return Failure(version.error());
    }
    // Decided before the pictures are looked at, since a newer version may describe them
    // differently.
    if (*version > kThemeVersion) {
        return Failure(ErrorCode::kThemeNewerVersion, themePath, std::to_string(*version));
    }
    const Expected<const nlohmann::json*> list = top.Array("pictures");
    if (!list) {
        return Failure(list.error());
    }
    if ((*list)->size() > kMaxThemePictures) {
        return Failure(top.Wrong("pictures"));
    }
    ThemeManifest manifest;
    std::unordered_set<uint32_t> ids;
    for (size_t index = 0; index < (*list)->size(); ++index) {
        const std::string where = top.ElementPath("pictures", index);
        const JsonFields fields((**list)[index], where, kMalformed, themePath);
        Expected<ThemePicture> picture = ReadPicture(fields);
        if (!picture) {
            return Failure(picture.error());
        }
        // A repeated ID would claim the same PNG name twice; the error points at the later of the
        // two.
        if (!ids.insert(picture->id).second) {
            return Failure(fields.Wrong("id"));
        }
        manifest.pictures.push_back(std::move(*picture));
    }
    return manifest;
}

}  // namespace tessel
