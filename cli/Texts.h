#pragma once

// Every sentence tessel-cli says to a person: the words for the core's errors, and what the
// subcommands say of their own. A sentence the window says too is the window's, word for word. The
// constants are the English texts; each function and Message say them in the user's language.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Error.h"
#include "cli/Translation.h"
#include "pixels/PictureFormat.h"

namespace tessel::cli::texts {

inline constexpr const char* kTooShort =
    N_("Invalid firmware! File doesn't meet minimum length requirements!");
inline constexpr const char* kBadSignature =
    N_("Invalid firmware! Signature at 0x100 is not '[hi]'");
inline constexpr const char* kNoPartitions = N_("Invalid Firmware! There aren't any partitions!");
inline constexpr const char* kNoOsPartition = N_("Invalid Firmware! There's no OS partition!");
inline constexpr const char* kTooLarge = N_("Invalid firmware! The file is larger than 4 GiB.");
inline constexpr const char* kUnreadable = N_("Invalid firmware! The file could not be read.");
inline constexpr const char* kShortRead =
    N_("Invalid firmware! The file could not be read to its end.");
inline constexpr const char* kTooManyPictureRows =
    N_("Invalid firmware! Its picture tables hold more rows than can be read.");

inline constexpr const char* kCouldntSaveFirmware = N_("Couldn't save the firmware.");
inline constexpr const char* kReadOnlyReason = N_("its permissions do not allow writing it");

inline constexpr const char* kNoReadStruct = N_("Could not initialize libPNG! png_ptr == NULL");
inline constexpr const char* kNoInfoStruct = N_("Could not initialize libPNG! info_ptr == NULL");
inline constexpr const char* kNoEndInfoStruct = N_("Could not initialize libPNG! end_info == NULL");

// A folder without any file that import-all would read.
inline constexpr const char* kNoPictureFiles =
    N_("Couldn't find PNG files to load!\nMake sure they're named \"picXXXXX.png\" where XXXXX is "
       "the image's ID in the firmware.");
inline constexpr const char* kRunStopped = N_("The run stopped at an unexpected error!");

// "-" for a firmware that is read, or for the PNG that export writes.
inline constexpr const char* kStandardInputName = N_("standard input");
inline constexpr const char* kFirmwareNotFromTerminal =
    N_("tessel-cli: a firmware is not read from a terminal; redirect standard input from its "
       "file, or name the file");
inline constexpr const char* kPngNotToTerminal =
    N_("tessel-cli: a PNG is not written to a terminal; redirect standard output to a file or a "
       "pipe, or name the file");
inline constexpr const char* kOneFirmwareFromStandardInput =
    N_("tessel-cli: standard input holds one firmware; name the other one's file");

std::string CouldNotOpen(const std::string& path);
std::string CouldNotWrite(const std::string& path);
std::string ReadOnlyFirmware(const std::string& path);
// The new file replaced the old one, but the folder could not be flushed after the rename, so the
// file is in place and only its surviving a power loss is in doubt.
std::string PlacedButNotFlushed(const std::string& path);
std::string CouldNotList(const std::string& folder, const std::string& reason);
std::string CouldNotRemove(const std::string& path, const std::string& reason);
// export-all removed a file that named picture `id` in another spelling than the file it wrote.
std::string RemovedOtherSpelling(const std::string& removed, uint32_t id,
                                 const std::string& written);

std::string InvalidPng(const std::string& path);
std::string NonExistantImage(const std::string& path);
std::string NonSemitransparentImage(const std::string& path);
// Only when every picture format is chosen: an RGB565 picture whose rows the loader found to reach
// past the end of the file.
std::string ImageReachesPastTheEnd(const std::string& path);
std::string NotTheRightSize(const std::string& path);
// A PNG that no fitting can use: larger than any picture the firmware can hold.
std::string LargerThanAnyPicture(const std::string& path);
std::string TooLargeToFit(uint32_t width, uint32_t height);
// Beside " is not the right size!": what the two sizes are (UTF-8, the multiplication sign between
// the sides), and, when given, the command that would scale the PNG to the picture.
std::string SizesDiffer(uint32_t pngWidth, uint32_t pngHeight, uint32_t pictureWidth,
                        uint32_t pictureHeight, const std::string& fitCommand = {});
// libpng gave up on the file: a bad chunk checksum, data cut short, a broken compressed stream.
std::string DamagedPng(const std::string& path, const std::string& reason);
// Said once for an import that succeeded into a picture without alpha.
std::string AlphaNotStored(const std::string& path, uint32_t id);
std::string NoMemoryFor(const std::string& path);

std::string NoSuchPicture(uint32_t id);
// A picture whose format is not among those chosen: "Picture 7 is not an ARGB4444 picture!",
// "... is neither an ARGB4444 nor an RGB565 picture!", naming the chosen formats.
std::string NotOfChosenFormat(uint32_t id, const std::vector<std::string>& formatNames);
std::string NotOfChosenFormat(uint32_t id, PictureFormats formats);
std::string PictureReachesPastTheEnd(uint32_t id);
std::string EmptyPicture(uint32_t id);
std::string CouldNotWritePng(const std::string& path, const std::string& reason);
std::string CouldNotCreateFolder(const std::string& folder, const std::string& reason);

// A file of a theme made for `original` that has no place in `target`.
std::string NotInOriginal(const std::string& path, const std::string& original);
std::string MatchesNone(const std::string& path, const std::string& target);
std::string MatchesSeveral(const std::string& path, const std::string& target);

// The words for an error. A theme's file that has no place names the firmware the theme was
// made for (`original`) or the one it was to go to (`target`).
std::string Message(const Error& error, const std::string& original = {},
                    const std::string& target = {});
// What may follow the message in parentheses: the system's reason, or what the message leaves
// to be said (the two sizes of a PNG of the wrong size). Empty when the message says it all.
std::string Detail(const Error& error);
// The message followed by its detail in parentheses, when there is one.
std::string MessageWithDetail(const Error& error, const std::string& original = {},
                              const std::string& target = {});

}  // namespace tessel::cli::texts
