#pragma once

// What tessel-cli says to a person, in the user's language: the shared words for the core's
// errors (texts/ErrorTexts.h) and the shared sentences, said through gettext, and the sentences
// that are the command line's own.

#include <cstdint>
#include <string>

#include "base/Error.h"
#include "cli/Translation.h"

namespace tessel::cli::texts {

// The words for an error. A theme's file that has no place names the firmware the theme was
// made for (`original`) or the one it was to go to (`target`). A shell line may name several
// files, so every file is named.
std::string Message(const Error& error, const std::string& original = {},
                    const std::string& target = {});
// The message followed by its detail in parentheses, when there is one.
std::string MessageWithDetail(const Error& error, const std::string& original = {},
                              const std::string& target = {});
// MessageWithDetail after the name of the file it concerns, when the message does not name it:
// for a command that reads several firmwares ("b.bin: Invalid firmware! ...").
std::string MessageNamingTheFile(const Error& error);

// A firmware that is not written because it is marked read-only, with what to do instead.
std::string ReadOnlyFirmware(const std::string& path);
// Said once for an import that succeeded into a picture without alpha.
std::string AlphaNotStored(const std::string& path, uint32_t id);
// A folder without any file that import-all would read.
std::string NoPictureFiles();
// export-all removed a file that named picture `id` in another spelling than the file it wrote.
std::string RemovedOtherSpelling(const std::string& removed, uint32_t id,
                                 const std::string& written);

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

}  // namespace tessel::cli::texts
