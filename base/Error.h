#pragma once

// How the core says that something failed: what kind of failure it was, what it concerned (a
// file or folder, a picture) and the system's or the library's own account of it. The core writes
// no sentences for people; each front end turns these into its own words.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessel {

enum class ErrorCode {
    // A firmware file the model refuses, in the order the load tests them.
    kFirmwareTooLarge,
    kFirmwareTooShort,
    kFirmwareBadSignature,
    kFirmwareNoPartitions,
    kFirmwareNoOsPartition,
    kFirmwareTooManyPictureRows,
    // A firmware file that could not be measured or read, or that ended before its measured
    // length.
    kFirmwareUnreadable,
    kFirmwareShortRead,
    // A firmware path that is not a file that can be read at all.
    kFirmwareUnopenable,
    // The firmware could not be written where it was to go; the old file is untouched.
    kFirmwareNotSaved,
    // A firmware file marked read-only, which is never replaced.
    kReadOnly,

    // Any other file that cannot be opened for reading.
    kCannotOpen,
    // A file that could not be written; the old one, if any, is untouched.
    kCannotWrite,
    // The same for a PNG written from a picture.
    kCannotWritePng,
    // The new file took its place, but the folder could not be flushed after the rename.
    kPlacedButNotFlushed,
    kCannotCreateFolder,
    kCannotListFolder,
    kOutOfMemory,

    // libpng's structures could not be created.
    kPngNoReadStruct,
    kPngNoInfoStruct,
    kPngNoEndInfoStruct,
    // Not a PNG at all, and one libpng gave up on.
    kNotPng,
    kDamagedPng,

    // Why a picture cannot be worked on. With a path, the PNG that was to replace it.
    kNoSuchPicture,
    kFormatNotChosen,
    kPixelsPastTheEnd,
    kEmptyPicture,
    // A PNG of another size than its picture's, unfitted; and one larger than any picture.
    kWrongSize,
    kLargerThanAnyPicture,

    // A file of a theme whose picture has no place in the target firmware.
    kNotInOriginal,
    kMatchesNone,
    kMatchesSeveral,

    // A theme file that cannot be used, refused before anything is written; `entry` names the
    // file inside it that is concerned, where one is.
    // Not a zip archive, or one the zip library cannot read (its reason).
    kThemeNotZip,
    // A file inside whose name would not unpack into the folder it is unpacked in (a folder, a
    // parent folder, an absolute path, a backslash, a drive, a control character).
    kThemeUnsafeName,
    kThemeDuplicateName,
    // Neither theme.json nor a picture that theme.json lists.
    kThemeUnexpectedEntry,
    // More files, or more bytes once unpacked (in all, or in `entry`), than any theme holds: a
    // zip bomb is refused from the archive's directory, before anything is unpacked.
    kThemeTooManyFiles,
    kThemeTooLarge,
    kThemeNoManifest,
    // theme.json is not JSON (the library's reason), or `entry` names the field that is wrong.
    kThemeManifestMalformed,
    // Made by a later version of the format (the reason is the version).
    kThemeNewerVersion,
    // A picture theme.json lists without its pic<ID>.png.
    kThemePictureMissing,
    // A file inside that does not unpack to what the archive says (the library's reason).
    kThemeEntryDamaged,

    // A sheet's layout (the path) that is not JSON (the library's reason) or whose field `entry`
    // is wrong.
    kSheetLayoutMalformed,
    // A sheet (the path) whose size is not its layout's: `sizes` holds the sheet's, then the
    // layout's.
    kSheetSizeDiffers,
    // A cell of a layout (the path) whose picture the firmware does not have, or cannot replace;
    // holds at another size (`sizes`: the cell's, then the picture's); or in another format.
    kCellNoPicture,
    kCellWrongSize,
    kCellWrongFormat,
    // There is no picture to put on a sheet.
    kNothingToExport,

    // A run over many files ended at an exception nobody expected.
    kUnexpected,
};

// A PNG's size beside the size of the picture it was to replace (or a sheet's beside its
// layout's, a cell's beside its picture's).
struct SizeMismatch {
    uint32_t pngWidth = 0;
    uint32_t pngHeight = 0;
    uint32_t pictureWidth = 0;
    uint32_t pictureHeight = 0;
};

struct Error {
    ErrorCode code = ErrorCode::kUnexpected;
    // The subject: the file or folder concerned, and the picture. A refusal of a PNG names the
    // PNG's path; a refusal of a picture without a file names only the picture.
    std::string path;
    std::optional<uint32_t> picture;
    // What inside the subject is concerned: a file inside a theme file, a field of a JSON file.
    std::string entry;
    // The system's or the library's own account (strerror, libpng's text), when there is one.
    std::string reason;
    // kWrongSize, kLargerThanAnyPicture: the sizes the words need.
    SizeMismatch sizes;
    // kFormatNotChosen of a picture: the names of the formats that were chosen, in the order of
    // the picture format table.
    std::vector<std::string> chosenFormats;

    Error() = default;
    Error(ErrorCode errorCode, std::string subjectPath, std::string why = {})
        : code(errorCode), path(std::move(subjectPath)), reason(std::move(why)) {}
};

}  // namespace tessel
