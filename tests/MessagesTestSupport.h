#pragma once

// The words a person is shown for the core's errors, in English, as the shared table says them:
// what the tests compare the front ends' output and the core's errors with.

#include <cstdint>
#include <deque>
#include <string>
#include <utility>

#include "base/Error.h"
#include "pixels/PictureFormat.h"
#include "texts/ErrorTexts.h"
#include "texts/SharedTexts.h"
#include "texts/Translator.h"

namespace tessel::messages {

inline std::string Said(const Error& error) {
    return texts::MessageOf(error, texts::AsWritten());
}
inline std::string Said(ErrorCode code, const std::string& path = {}) {
    return Said(Error(code, path));
}
inline std::string SaidOfPicture(ErrorCode code, uint32_t id) {
    Error error(code, {});
    error.picture = id;
    return Said(error);
}

// Kept for the program's life, so that the tests can hold them as the constants they are.
inline const char* Kept(std::string text) {
    static std::deque<std::string> kept;
    return kept.emplace_back(std::move(text)).c_str();
}

inline const char* const kTooShort = Kept(Said(ErrorCode::kFirmwareTooShort));
inline const char* const kBadSignature = Kept(Said(ErrorCode::kFirmwareBadSignature));
inline const char* const kNoPartitions = Kept(Said(ErrorCode::kFirmwareNoPartitions));
inline const char* const kNoOsPartition = Kept(Said(ErrorCode::kFirmwareNoOsPartition));
inline const char* const kTooLarge = Kept(Said(ErrorCode::kFirmwareTooLarge));
inline const char* const kShortRead = Kept(Said(ErrorCode::kFirmwareShortRead));
inline const char* const kUnreadable = Kept(Said(ErrorCode::kFirmwareUnreadable));
inline const char* const kTooManyPictureRows = Kept(Said(ErrorCode::kFirmwareTooManyPictureRows));
inline const char* const kCouldntSaveFirmware = Kept(Said(ErrorCode::kFirmwareNotSaved));
inline const char* const kNoPictureFiles = texts::kCouldntFindPngs;

inline std::string CouldNotOpen(const std::string& path) {
    return Said(ErrorCode::kCannotOpen, path);
}
inline std::string InvalidPng(const std::string& path) {
    return Said(ErrorCode::kNotPng, path);
}
inline std::string NonExistantImage(const std::string& path) {
    return Said(ErrorCode::kNoSuchPicture, path);
}
// The same with the picture the PNG named beside it, as every front end says it on one line.
inline std::string NonExistantImageWithId(const std::string& path, uint32_t id) {
    Error error(ErrorCode::kNoSuchPicture, path);
    error.picture = id;
    return texts::MessageWithDetail(error, texts::AsWritten());
}
inline std::string NonSemitransparentImage(const std::string& path) {
    return Said(ErrorCode::kFormatNotChosen, path);
}
inline std::string NotTheRightSize(const std::string& path) {
    return Said(ErrorCode::kWrongSize, path);
}
// libpng's own reason, or one of the core's said in words.
inline std::string DamagedPng(const std::string& path, const std::string& reason) {
    return Said(Error(ErrorCode::kDamagedPng, path, reason));
}
inline std::string NoSuchPicture(uint32_t id) {
    return SaidOfPicture(ErrorCode::kNoSuchPicture, id);
}
inline std::string EmptyPicture(uint32_t id) {
    return SaidOfPicture(ErrorCode::kEmptyPicture, id);
}
inline std::string NotOfChosenFormat(uint32_t id, PictureFormats formats) {
    return Said(PictureRefused(PictureAccess::kFormatNotChosen, id, formats));
}
inline std::string SizesDiffer(uint32_t pngWidth, uint32_t pngHeight, uint32_t pictureWidth,
                               uint32_t pictureHeight, const std::string& fitCommand = {}) {
    return texts::SizesDiffer({pngWidth, pngHeight, pictureWidth, pictureHeight},
                              texts::AsWritten(), fitCommand);
}
// A message with what is said beside it in parentheses, as the command line prints it.
inline std::string WithDetail(const std::string& message, const std::string& detail) {
    return texts::WithDetail(message, detail, texts::AsWritten());
}
// "Could not open PATH!" with why, as the command line prints it.
inline std::string CouldNotOpenBecause(const std::string& path, Cause cause) {
    return texts::MessageWithDetail(Error(ErrorCode::kCannotOpen, path, cause), texts::AsWritten());
}
inline std::string AlphaNotStored(const std::string& path, uint32_t id) {
    return texts::AlphaNotStored(path, id, texts::AsWritten());
}

}  // namespace tessel::messages
