#include "cli/Texts.h"

#include <new>

#include "model/FirmwareFormat.h"

namespace tessel::cli::texts {

namespace {

constexpr const char* kTimes = " \u00D7 ";

std::string Size(uint32_t width, uint32_t height) {
    return std::to_string(width) + kTimes + std::to_string(height);
}

}  // namespace

std::string CouldNotOpen(const std::string& path) {
    return "Could not open " + path + "!";
}
std::string CouldNotWrite(const std::string& path) {
    return "Could not write " + path + "!";
}
std::string ReadOnlyFirmware(const std::string& path) {
    return path + " is read-only!";
}
std::string PlacedButNotFlushed(const std::string& path) {
    return path + " was written, but its safety on power loss could not be confirmed!";
}
std::string CouldNotList(const std::string& folder, const std::string& reason) {
    return "Could not list " + folder + "! (" + reason + ")";
}

std::string InvalidPng(const std::string& path) {
    return path + " is an invalid PNG file!";
}
std::string NonExistantImage(const std::string& path) {
    return path + " is trying to overwrite a non-existant image!";
}
std::string NonSemitransparentImage(const std::string& path) {
    return path + " is trying to overwrite a non-semitransparent image!";
}
std::string ImageReachesPastTheEnd(const std::string& path) {
    return path + " is trying to overwrite an image that reaches past the end of the firmware!";
}
std::string NotTheRightSize(const std::string& path) {
    return path + " is not the right size!";
}
std::string LargerThanAnyPicture(const std::string& path) {
    return path + " is larger than " + std::to_string(format::kMaxPictureSide) +
           " pixels on a side!";
}
std::string TooLargeToFit(uint32_t width, uint32_t height) {
    return "The PNG is " + Size(width, height) + " pixels; no picture is larger than " +
           std::to_string(format::kMaxPictureSide) + " on a side, so it cannot be fitted.";
}
std::string SizesDiffer(uint32_t pngWidth, uint32_t pngHeight, uint32_t pictureWidth,
                        uint32_t pictureHeight, const std::string& fitCommand) {
    std::string text = "The PNG is " + Size(pngWidth, pngHeight) + " pixels; the picture is " +
                       Size(pictureWidth, pictureHeight) + ".";
    if (!fitCommand.empty()) {
        text += " " + fitCommand + " scales it to the picture.";
    }
    return text;
}
std::string DamagedPng(const std::string& path, const std::string& reason) {
    return path + " is a damaged PNG file! (" + reason + ")";
}
std::string AlphaNotStored(const std::string& path, uint32_t id) {
    return path + " has pixels that are not fully opaque; picture " + std::to_string(id) +
           " is RGB565 and stores no alpha, so only their colours were used.";
}
std::string NoMemoryFor(const std::string& path) {
    return "Not enough memory to read " + path + "!";
}

std::string NoSuchPicture(uint32_t id) {
    return "There is no picture " + std::to_string(id) + "!";
}
std::string NotOfChosenFormat(uint32_t id, const std::vector<std::string>& formatNames) {
    std::string text = "Picture " + std::to_string(id) + " is ";
    if (formatNames.size() == 1) {
        return text + "not an " + formatNames.front() + " picture!";
    }
    text += "neither";
    for (size_t i = 0; i < formatNames.size(); ++i) {
        text += (i == 0                        ? " an "
                 : i + 1 == formatNames.size() ? " nor an "
                                               : ", an ") +
                formatNames[i];
    }
    return text + " picture!";
}
std::string NotOfChosenFormat(uint32_t id, PictureFormats formats) {
    return NotOfChosenFormat(
        id, PictureRefused(PictureAccess::kFormatNotChosen, id, formats).chosenFormats);
}
std::string PictureReachesPastTheEnd(uint32_t id) {
    return "Picture " + std::to_string(id) + " reaches past the end of the firmware!";
}
std::string EmptyPicture(uint32_t id) {
    return "Picture " + std::to_string(id) + " is empty and cannot be written as a PNG!";
}
std::string CouldNotWritePng(const std::string& path, const std::string& reason) {
    return CouldNotWrite(path) + " (" + reason + ")";
}
std::string CouldNotCreateFolder(const std::string& folder, const std::string& reason) {
    return "Could not create the folder " + folder + "! (" + reason + ")";
}

std::string NotInOriginal(const std::string& path, const std::string& original) {
    return path + " names no picture of " + original + "!";
}
std::string MatchesNone(const std::string& path, const std::string& target) {
    return path + " matches no picture of " + target + "!";
}
std::string MatchesSeveral(const std::string& path, const std::string& target) {
    return path + " matches several pictures of " + target + "!";
}

std::string Message(const Error& error, const std::string& original, const std::string& target) {
    const std::string& path = error.path;
    const uint32_t id = error.picture.value_or(0);
    switch (error.code) {
        case ErrorCode::kFirmwareTooLarge:
            return kTooLarge;
        case ErrorCode::kFirmwareTooShort:
            return kTooShort;
        case ErrorCode::kFirmwareBadSignature:
            return kBadSignature;
        case ErrorCode::kFirmwareNoPartitions:
            return kNoPartitions;
        case ErrorCode::kFirmwareNoOsPartition:
            return kNoOsPartition;
        case ErrorCode::kFirmwareTooManyPictureRows:
            return kTooManyPictureRows;
        case ErrorCode::kFirmwareUnreadable:
            return kUnreadable;
        case ErrorCode::kFirmwareShortRead:
            return kShortRead;
        // A shell line may name several files, so the one that cannot be read is named.
        case ErrorCode::kFirmwareUnopenable:
        case ErrorCode::kCannotOpen:
            return CouldNotOpen(path);
        case ErrorCode::kFirmwareNotSaved:
            return kCouldntSaveFirmware;
        case ErrorCode::kReadOnly:
            return ReadOnlyFirmware(path);
        case ErrorCode::kCannotWrite:
            return CouldNotWrite(path);
        case ErrorCode::kCannotWritePng:
            return CouldNotWritePng(path, error.reason);
        case ErrorCode::kPlacedButNotFlushed:
            return PlacedButNotFlushed(path);
        case ErrorCode::kCannotCreateFolder:
            return CouldNotCreateFolder(path, error.reason);
        case ErrorCode::kCannotListFolder:
            return CouldNotList(path, error.reason);
        case ErrorCode::kOutOfMemory:
            return path.empty() ? std::bad_alloc().what() : NoMemoryFor(path);
        case ErrorCode::kPngNoReadStruct:
            return kNoReadStruct;
        case ErrorCode::kPngNoInfoStruct:
            return kNoInfoStruct;
        case ErrorCode::kPngNoEndInfoStruct:
            return kNoEndInfoStruct;
        case ErrorCode::kNotPng:
            return InvalidPng(path);
        case ErrorCode::kDamagedPng:
            return DamagedPng(path, error.reason);
        // A PNG that was to replace the picture is named; a picture alone, by its ID.
        case ErrorCode::kNoSuchPicture:
            return path.empty() ? NoSuchPicture(id) : NonExistantImage(path);
        case ErrorCode::kFormatNotChosen:
            return path.empty() ? NotOfChosenFormat(id, error.chosenFormats)
                                : NonSemitransparentImage(path);
        case ErrorCode::kPixelsPastTheEnd:
            return path.empty() ? PictureReachesPastTheEnd(id) : ImageReachesPastTheEnd(path);
        case ErrorCode::kEmptyPicture:
            return EmptyPicture(id);
        case ErrorCode::kWrongSize:
            return NotTheRightSize(path);
        case ErrorCode::kLargerThanAnyPicture:
            return LargerThanAnyPicture(path);
        case ErrorCode::kNotInOriginal:
            return NotInOriginal(path, original);
        case ErrorCode::kMatchesNone:
            return MatchesNone(path, target);
        case ErrorCode::kMatchesSeveral:
            return MatchesSeveral(path, target);
        case ErrorCode::kUnexpected:
            break;
    }
    return kRunStopped;
}

std::string Detail(const Error& error) {
    switch (error.code) {
        case ErrorCode::kWrongSize:
            return SizesDiffer(error.sizes.pngWidth, error.sizes.pngHeight,
                               error.sizes.pictureWidth, error.sizes.pictureHeight);
        case ErrorCode::kLargerThanAnyPicture:
            return TooLargeToFit(error.sizes.pngWidth, error.sizes.pngHeight);
        case ErrorCode::kReadOnly:
            return kReadOnlyReason;
        // The message holds the reason already.
        case ErrorCode::kCannotWritePng:
        case ErrorCode::kDamagedPng:
        case ErrorCode::kCannotCreateFolder:
            return {};
        default:
            return error.reason;
    }
}

std::string MessageWithDetail(const Error& error, const std::string& original,
                              const std::string& target) {
    const std::string detail = Detail(error);
    const std::string message = Message(error, original, target);
    return detail.empty() ? message : message + " (" + detail + ")";
}

}  // namespace tessel::cli::texts
