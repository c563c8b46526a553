#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tessel {

// A picture's PNG file in a folder is named "pic", its decimal ID, ".png".
inline constexpr char kPictureFilePrefix[] = "pic";
inline constexpr char kPictureFileExtension[] = ".png";
// The same as a wildcard, for a toolkit's folder listing.
inline constexpr char kPictureFilePattern[] = "pic*.png";

// Whether `fileName` (without its folder) is "pic", anything, ".png", letter case as written: a
// file that Load All PNGs reads, whether or not its name holds an ID.
bool IsPictureFileName(const std::string& fileName);

// "pic<ID>.png": the name that Load All PNGs reads back as picture `id`.
std::string PictureFileName(uint32_t id);

// The file `name` in `folder`, joined with a '/' unless the folder already ends in a separator,
// as std::filesystem joins them on Linux. Windows takes '/' too, and on both systems the
// messages then name the file as the folder was given followed by "/<name>".
std::string PathInFolder(const std::string& folder, const std::string& name);

// The picture ID that a PNG file's name addresses: `name` is the file name without its folder
// and without its extension (what follows the last dot), e.g. "pic00042" for "pic00042.png".
// The ID is what follows the first lowercase 'c', read as an unsigned decimal number that may
// have leading white space and one sign (a minus negates modulo 2^32). Nothing when no digit is
// read, something follows the digits, or the number does not fit in 32 bits.
std::optional<uint32_t> PictureIdFromName(const std::string& name);

}  // namespace tessel
