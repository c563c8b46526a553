#pragma once

// theme.json, the description a theme file carries beside its pictures: for each picture, its
// ID in the firmware the theme was made from, its size and format, and what is needed to find
// the picture of any other firmware it belongs in (a hash of the original picture's words and
// its fingerprint), without the original firmware itself.
//
//   {"version": 1, "pictures": [
//     {"id": 12, "width": 176, "height": 132, "format": "ARGB4444",
//      "hash": "<16 hex digits>", "fingerprint": "<2 hex digits per byte>"}, ...]}

#include <cstdint>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "pixels/PictureFingerprint.h"

namespace tessel {

inline constexpr char kThemeManifestName[] = "theme.json";
// The version this program writes and the newest it reads.
inline constexpr uint64_t kThemeVersion = 1;
inline constexpr size_t kMaxThemePictures = 65536;

struct ThemePicture {
    uint32_t id = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t format = 0;
    uint64_t hash = 0;               // HashOfPictureWords of the original picture
    PictureFingerprint fingerprint;  // of the original picture
};

struct ThemeManifest {
    std::vector<ThemePicture> pictures;
};

std::string ManifestText(const ThemeManifest& manifest);

// Reads theme.json of the theme file at `themePath`, which every error names: every field's
// type and range is checked (an ID once, a side of 1 to 1024, a format the program can write,
// a fingerprint of the size's cells), and a version newer than kThemeVersion is refused as
// kThemeNewerVersion.
Expected<ThemeManifest> ParseManifest(const std::string& text, const std::string& themePath);

}  // namespace tessel
