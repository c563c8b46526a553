#pragma once

// The texts shown for a PNG file that cannot be imported or exported. The path is used exactly
// as the caller passed it.

#include <cstdint>
#include <string>
#include <vector>

#include "FirmwareFormat.h"
#include "PictureFormat.h"

namespace tessel::messages {

inline constexpr const char* kNoReadStruct = "Could not initialize libPNG! png_ptr == NULL";
inline constexpr const char* kNoInfoStruct = "Could not initialize libPNG! info_ptr == NULL";
inline constexpr const char* kNoEndInfoStruct = "Could not initialize libPNG! end_info == NULL";

// A folder without any file that Load All PNGs would read.
inline constexpr const char* kNoPictureFiles =
    "Couldn't find PNG files to load!\nMake sure they're named \"picXXXXX.png\" where XXXXX is "
    "the image's ID in the firmware.";

inline std::string CouldNotOpen(const std::string& path) {
    return "Could not open " + path + "!";
}
inline std::string InvalidPng(const std::string& path) {
    return path + " is an invalid PNG file!";
}
inline std::string NonExistantImage(const std::string& path) {
    return path + " is trying to overwrite a non-existant image!";
}
inline std::string NonSemitransparentImage(const std::string& path) {
    return path + " is trying to overwrite a non-semitransparent image!";
}
// Only when every picture format is chosen: an RGB565 picture whose rows the loader found to reach
// past the end of the file.
inline std::string ImageReachesPastTheEnd(const std::string& path) {
    return path + " is trying to overwrite an image that reaches past the end of the firmware!";
}
inline std::string NotTheRightSize(const std::string& path) {
    return path + " is not the right size!";
}
// A PNG that no fitting can use: larger than any picture the firmware can hold.
inline std::string LargerThanAnyPicture(const std::string& path) {
    return path + " is larger than " + std::to_string(format::kMaxPictureSide) +
           " pixels on a side!";
}
inline std::string TooLargeToFit(uint32_t width, uint32_t height) {
    return "The PNG is " + std::to_string(width) + " \u00D7 " + std::to_string(height) +
           " pixels; no picture is larger than " + std::to_string(format::kMaxPictureSide) +
           " on a side, so it cannot be fitted.";
}
// Beside " is not the right size!": what the two sizes are, written as the window writes a size
// everywhere (UTF-8, the multiplication sign between the sides), and, when the front end has one,
// the command that would scale the PNG to the picture (the window's "File, Load PNG to Fit...").
inline std::string SizesDiffer(uint32_t pngWidth, uint32_t pngHeight, uint32_t pictureWidth,
                               uint32_t pictureHeight, const std::string& fitCommand = {}) {
    const char* times = " \u00D7 ";
    std::string text = "The PNG is " + std::to_string(pngWidth) + times +
                       std::to_string(pngHeight) + " pixels; the picture is " +
                       std::to_string(pictureWidth) + times + std::to_string(pictureHeight) + ".";
    if (!fitCommand.empty()) {
        text += " " + fitCommand + " scales it to the picture.";
    }
    return text;
}
// libpng gave up on the file: a bad chunk checksum, data cut short, a broken compressed stream.
inline std::string DamagedPng(const std::string& path, const std::string& reason) {
    return path + " is a damaged PNG file! (" + reason + ")";
}
// Said once for an import that succeeded into a picture without alpha.
inline std::string AlphaNotStored(const std::string& path, uint32_t id) {
    return path + " has pixels that are not fully opaque; picture " + std::to_string(id) +
           " is RGB565 and stores no alpha, so only their colours were used.";
}
inline std::string NoMemoryFor(const std::string& path) {
    return "Not enough memory to read " + path + "!";
}

inline std::string NoSuchPicture(uint32_t id) {
    return "There is no picture " + std::to_string(id) + "!";
}
// A picture whose format is not among those chosen: "Picture 7 is not an ARGB4444 picture!",
// "... is neither an ARGB4444 nor an RGB565 picture!", naming the chosen formats of the table.
inline std::string NotOfChosenFormat(uint32_t id, PictureFormats formats) {
    std::vector<std::string> names;
    for (const PictureFormatDescriptor& format : AllPictureFormats()) {
        if (IsChosenFormat(format, formats)) {
            names.push_back(std::string("an ") + format.name);
        }
    }
    std::string text = "Picture " + std::to_string(id) + " is ";
    if (names.size() == 1) {
        return text + "not " + names.front() + " picture!";
    }
    text += "neither";
    for (size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? " " : i + 1 == names.size() ? " nor " : ", ") + names[i];
    }
    return text + " picture!";
}
inline std::string PictureReachesPastTheEnd(uint32_t id) {
    return "Picture " + std::to_string(id) + " reaches past the end of the firmware!";
}
inline std::string EmptyPicture(uint32_t id) {
    return "Picture " + std::to_string(id) + " is empty and cannot be written as a PNG!";
}
inline std::string CouldNotWritePng(const std::string& path, const std::string& reason) {
    return "Could not write " + path + "! (" + reason + ")";
}
inline std::string CouldNotCreateFolder(const std::string& folder, const std::string& reason) {
    return "Could not create the folder " + folder + "! (" + reason + ")";
}

// A file of a theme made for `original` that has no place in `target`.
inline std::string NotInOriginal(const std::string& path, const std::string& original) {
    return path + " names no picture of " + original + "!";
}
inline std::string MatchesNone(const std::string& path, const std::string& target) {
    return path + " matches no picture of " + target + "!";
}
inline std::string MatchesSeveral(const std::string& path, const std::string& target) {
    return path + " matches several pictures of " + target + "!";
}

}  // namespace tessel::messages
