#pragma once

// How the core says that something failed: what kind of failure it was, what it concerned (a
// file or folder, a picture), what it was doing and the system's or the library's own account of
// it. The core writes no sentences for people: the shared table (texts/ErrorTexts.h) turns these
// into words, which each front end translates and shows.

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
    // A file that was to go could not be removed.
    kCannotRemoveFile,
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
    // A PNG of another size than its picture's, unfitted; and one too large to be fitted.
    kWrongSize,
    kTooLargeToFit,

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
    kThemeEntryTooLarge,
    kThemeNoManifest,
    // theme.json is not a JSON object (the library's reason), or `entry` names the field that is
    // missing or wrong.
    kThemeManifestNotJson,
    kThemeManifestMalformed,
    // Made by a later version of the format (the reason is the version).
    kThemeNewerVersion,
    // A picture theme.json lists without its pic<ID>.png.
    kThemePictureMissing,
    // A file inside that does not unpack to what the archive says (the library's reason).
    kThemeEntryDamaged,

    // A sheet's layout (the path) that is not a JSON object (the library's reason), or whose field
    // `entry` is missing or wrong.
    kSheetLayoutNotJson,
    kSheetLayoutMalformed,
    // A sheet (the path) whose size is not its layout's: `sizes` holds the sheet's, then the
    // layout's.
    kSheetSizeDiffers,
    // A cell of a layout (the path) whose picture the firmware does not have, or cannot replace;
    // holds at another size (`sizes`: the cell's, then the picture's); or in another format.
    kCellNoPicture,
    kCellWrongSize,
    kCellWrongFormat,
    // A sheet (the path) named as its layout would be, with .json: the layout would replace it.
    kSheetNamedLikeLayout,
    // There is no picture to put on a sheet.
    kNothingToExport,

    // A run over many files ended at an exception nobody expected.
    kUnexpected,
};

// What the core was doing when the system or the library refused, where the code alone does not
// say it: the front ends word it around the system's reason, naming `Error::where`.
enum class Cause {
    // The system's or the library's reason alone, if there is one, says why.
    kNone,
    // `where`, or the subject itself when `where` is empty, is a folder, a pipe or a device.
    kNotRegularFile,
    // Why the subject cannot be opened for reading, where the system's words would read
    // otherwise on each system: it is not there, it is a folder or a named pipe, or the user may
    // not read it.
    kDoesNotExist,
    kIsFolder,
    kIsNamedPipe,
    kNotPermitted,
    kNoFileName,
    // No temporary file could be made in the folder `where`.
    kCreatingFileIn,
    // `where` could not be written (or renamed into place).
    kWriting,
    // The folder `where` could not be flushed after the new file was renamed into it.
    kFlushingFolder,
    kOutOfMemory,
    // libpng's write structures could not be made.
    kPngNotStarted,
    // A PNG file cut short, or one the system could not read; libpng named no reason of its own.
    kEndsTooEarly,
    kReadFailed,
    kLibraryGaveNoReason,
    // A chunk longer than the limit (Error::chunk says which).
    kChunkTooLong,
    // The decoder's rows were not of the width its transforms promise.
    kUnexpectedRowLayout,
    // A run ended at something thrown that was no standard exception.
    kUnknownException,
    // A file inside a theme file that unpacks to more, or to less, than the archive's directory
    // says; an entry of the directory without a name or size.
    kUnpacksToMore,
    kUnpacksToLess,
    kEntryWithoutNameOrSize,
    // A JSON file nested deeper, or holding more values, than any of its kind; a sheet's layout
    // larger than any.
    kNestedTooDeeply,
    kTooManyValues,
    kLargerThanAnyLayout,
};

// A chunk of a PNG whose header claims more bytes than any chunk may hold.
struct ChunkClaim {
    // Its four type letters, anything else from the file replaced by '?'.
    std::string type;
    uint32_t length = 0;
    uint32_t limit = 0;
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
    // What was being done when the system refused, and the file or folder it concerned.
    Cause cause = Cause::kNone;
    std::string where;
    // Cause::kChunkTooLong: the chunk.
    ChunkClaim chunk;
    // kWrongSize, kTooLargeToFit: the sizes the words need.
    SizeMismatch sizes;
    // kFormatNotChosen of a picture: the names of the formats that were chosen, in the order of
    // the picture format table.
    std::vector<std::string> chosenFormats;

    Error() = default;
    Error(ErrorCode errorCode, std::string subjectPath, std::string why = {})
        : code(errorCode), path(std::move(subjectPath)), reason(std::move(why)) {}
    Error(ErrorCode errorCode, std::string subjectPath, Cause what, std::string whereDone = {},
          std::string why = {})
        : code(errorCode),
          path(std::move(subjectPath)),
          reason(std::move(why)),
          cause(what),
          where(std::move(whereDone)) {}
};

}  // namespace tessel
