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

// A firmware that is not written because it is marked read-only, with what to do instead.
std::string ReadOnlyFirmware(const std::string& path);
// Said once for an import that succeeded into a picture without alpha.
std::string AlphaNotStored(const std::string& path, uint32_t id);
// A folder without any file that import-all would read.
std::string NoPictureFiles();

}  // namespace tessel::cli::texts
