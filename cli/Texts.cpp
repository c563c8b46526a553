#include "cli/Texts.h"

#include "cli/Gettext.h"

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
    return Filled(gettext("Could not open %s!"), path.c_str());
}
std::string CouldNotWrite(const std::string& path) {
    return Filled(gettext("Could not write %s!"), path.c_str());
}
std::string ReadOnlyFirmware(const std::string& path) {
    return Filled(gettext("%s is read-only!"), path.c_str());
}
std::string PlacedButNotFlushed(const std::string& path) {
    return Filled(gettext("%s was written, but its safety on power loss could not be confirmed!"),
                  path.c_str());
}
std::string CouldNotRemove(const std::string& path, const std::string& reason) {
    return Filled(gettext("Could not remove %s! (%s)"), path.c_str(), reason.c_str());
}
std::string RemovedOtherSpelling(const std::string& removed, uint32_t id,
                                 const std::string& written) {
    return Filled(gettext("Removed %s, which named picture %u as %s now does"), removed.c_str(), id,
                  written.c_str());
}
std::string CouldNotList(const std::string& folder, const std::string& reason) {
    return Filled(gettext("Could not list %s! (%s)"), folder.c_str(), reason.c_str());
}

std::string InvalidPng(const std::string& path) {
    return Filled(gettext("%s is an invalid PNG file!"), path.c_str());
}
std::string NonExistantImage(const std::string& path) {
    return Filled(gettext("%s is trying to overwrite a non-existant image!"), path.c_str());
}
std::string NonSemitransparentImage(const std::string& path) {
    return Filled(gettext("%s is trying to overwrite a non-semitransparent image!"), path.c_str());
}
std::string ImageReachesPastTheEnd(const std::string& path) {
    return Filled(
        gettext("%s is trying to overwrite an image that reaches past the end of the firmware!"),
        path.c_str());
}
std::string NotTheRightSize(const std::string& path) {
    return Filled(gettext("%s is not the right size!"), path.c_str());
}
std::string LargerThanAnyPicture(const std::string& path) {
    return Filled(gettext("%s is larger than %u pixels on a side!"), path.c_str(),
                  format::kMaxPictureSide);
}
std::string TooLargeToFit(uint32_t width, uint32_t height) {
    return Filled(gettext("The PNG is %s pixels; no picture is larger than %u on a side, so it "
                          "cannot be fitted."),
                  Size(width, height).c_str(), format::kMaxPictureSide);
}
std::string SizesDiffer(uint32_t pngWidth, uint32_t pngHeight, uint32_t pictureWidth,
                        uint32_t pictureHeight, const std::string& fitCommand) {
    std::string text =
        Filled(gettext("The PNG is %s pixels; the picture is %s."),
               Size(pngWidth, pngHeight).c_str(), Size(pictureWidth, pictureHeight).c_str());
    if (!fitCommand.empty()) {
        text += " " + Filled(gettext("%s scales it to the picture."), fitCommand.c_str());
    }
    return text;
}
std::string DamagedPng(const std::string& path, const std::string& reason) {
    return Filled(gettext("%s is a damaged PNG file! (%s)"), path.c_str(), reason.c_str());
}
std::string AlphaNotStored(const std::string& path, uint32_t id) {
    return Filled(gettext("%s has pixels that are not fully opaque; picture %u is RGB565 and "
                          "stores no alpha, so only their colours were used."),
                  path.c_str(), id);
}
std::string NoMemoryFor(const std::string& path) {
    return Filled(gettext("Not enough memory to read %s!"), path.c_str());
}

std::string NoSuchPicture(uint32_t id) {
    return Filled(gettext("There is no picture %u!"), id);
}
std::string NotOfChosenFormat(uint32_t id, const std::vector<std::string>& formatNames) {
    if (formatNames.size() == 1) {
        return Filled(gettext("Picture %u is not an %s picture!"), id, formatNames.front().c_str());
    }
    // TRANSLATORS: The list of formats in "Picture 7 is neither an ARGB4444 nor an RGB565
    // picture!": its first entry, each further one, then its last.
    std::string list = Filled(gettext(" an %s"), formatNames.front().c_str());
    for (size_t i = 1; i < formatNames.size(); ++i) {
        list += i + 1 == formatNames.size() ? Filled(gettext(" nor an %s"), formatNames[i].c_str())
                                            : Filled(gettext(", an %s"), formatNames[i].c_str());
    }
    return Filled(gettext("Picture %u is neither%s picture!"), id, list.c_str());
}
std::string NotOfChosenFormat(uint32_t id, PictureFormats formats) {
    return NotOfChosenFormat(
        id, PictureRefused(PictureAccess::kFormatNotChosen, id, formats).chosenFormats);
}
std::string PictureReachesPastTheEnd(uint32_t id) {
    return Filled(gettext("Picture %u reaches past the end of the firmware!"), id);
}
std::string EmptyPicture(uint32_t id) {
    return Filled(gettext("Picture %u is empty and cannot be written as a PNG!"), id);
}
std::string CouldNotWritePng(const std::string& path, const std::string& reason) {
    return Filled(gettext("Could not write %s! (%s)"), path.c_str(), reason.c_str());
}
std::string CouldNotCreateFolder(const std::string& folder, const std::string& reason) {
    return Filled(gettext("Could not create the folder %s! (%s)"), folder.c_str(), reason.c_str());
}

std::string NotInOriginal(const std::string& path, const std::string& original) {
    return Filled(gettext("%s names no picture of %s!"), path.c_str(), original.c_str());
}
std::string MatchesNone(const std::string& path, const std::string& target) {
    return Filled(gettext("%s matches no picture of %s!"), path.c_str(), target.c_str());
}
std::string MatchesSeveral(const std::string& path, const std::string& target) {
    return Filled(gettext("%s matches several pictures of %s!"), path.c_str(), target.c_str());
}

std::string Message(const Error& error, const std::string& original, const std::string& target) {
    const std::string& path = error.path;
    const uint32_t id = error.picture.value_or(0);
    switch (error.code) {
        case ErrorCode::kFirmwareTooLarge:
            return Translated(kTooLarge);
        case ErrorCode::kFirmwareTooShort:
            return Translated(kTooShort);
        case ErrorCode::kFirmwareBadSignature:
            return Translated(kBadSignature);
        case ErrorCode::kFirmwareNoPartitions:
            return Translated(kNoPartitions);
        case ErrorCode::kFirmwareNoOsPartition:
            return Translated(kNoOsPartition);
        case ErrorCode::kFirmwareTooManyPictureRows:
            return Translated(kTooManyPictureRows);
        case ErrorCode::kFirmwareUnreadable:
            return Translated(kUnreadable);
        case ErrorCode::kFirmwareShortRead:
            return Translated(kShortRead);
        // A shell line may name several files, so the one that cannot be read is named.
        case ErrorCode::kFirmwareUnopenable:
        case ErrorCode::kCannotOpen:
            return CouldNotOpen(path);
        case ErrorCode::kFirmwareNotSaved:
            return Translated(kCouldntSaveFirmware);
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
        case ErrorCode::kCannotRemoveFile:
            return CouldNotRemove(path, error.reason);
        case ErrorCode::kOutOfMemory:
            return path.empty() ? std::bad_alloc().what() : NoMemoryFor(path);
        case ErrorCode::kPngNoReadStruct:
            return Translated(kNoReadStruct);
        case ErrorCode::kPngNoInfoStruct:
            return Translated(kNoInfoStruct);
        case ErrorCode::kPngNoEndInfoStruct:
            return Translated(kNoEndInfoStruct);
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
    return Translated(kRunStopped);
}

std::string Detail(const Error& error) {
    switch (error.code) {
        case ErrorCode::kWrongSize:
            return SizesDiffer(error.sizes.pngWidth, error.sizes.pngHeight,
                               error.sizes.pictureWidth, error.sizes.pictureHeight);
        case ErrorCode::kLargerThanAnyPicture:
            return TooLargeToFit(error.sizes.pngWidth, error.sizes.pngHeight);
        case ErrorCode::kReadOnly:
            return Translated(kReadOnlyReason);
        // The message holds the reason already.
        case ErrorCode::kCannotWritePng:
        case ErrorCode::kDamagedPng:
        case ErrorCode::kCannotCreateFolder:
        case ErrorCode::kCannotRemoveFile:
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
