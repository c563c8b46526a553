#pragma once

// The sentences that more than one front end says, apart from the words for the core's errors
// (texts/ErrorTexts.h). Each constant is the English text, marked for the template; each
// function says its sentence through the front end's Translator.

#include <cstdint>
#include <string>

#include "base/Error.h"
#include "texts/Marking.h"
#include "texts/Translator.h"

namespace tessel::texts {

// The caption of every message that says something failed.
inline constexpr const char* kOopsCaption = N_("Oops!");

// A firmware that could not be written where it was to go, or that there is none to write.
inline constexpr const char* kCouldntSaveFirmware = N_("Couldn't save the firmware.");

// A folder holding no file that the load commands would read.
inline constexpr const char* kCouldntFindPngs =
    N_("Couldn't find PNG files to load!\nMake sure they're named \"picXXXXX.png\" where XXXXX is "
       "the image's ID in the firmware.");

// A message followed on its line by what is said beside it: the system's reason, the sizes.
// TRANSLATORS: A message, then in parentheses what is said beside it.
inline constexpr const char* kWithDetail = N_("%s (%s)");

// A message about a file that does not name it, after the file's name, where several files are
// at stake ("b.bin: Invalid firmware! ...").
// TRANSLATORS: A file's name, then what is wrong with it.
inline constexpr const char* kAboutFile = N_("%s: %s");

// A width and height as they are written beside each other: "16 × 9".
std::string SizeText(uint32_t width, uint32_t height);

// Beside "... is not the right size!": the PNG's size and the picture's; with `fitCommand`, the
// command that would scale the PNG to the picture.
std::string SizesDiffer(const SizeMismatch& sizes, const Translator& translator,
                        const std::string& fitCommand = {});

// Said once for an import that succeeded into a picture without alpha.
std::string AlphaNotStored(const std::string& fileName, uint32_t id, const Translator& translator);

// A theme file written of `count` pictures, and a sheet with its layout; `countText` is the
// count as the front end writes numbers.
std::string WroteTheme(uint64_t count, const std::string& countText, const std::string& path,
                       const Translator& translator);
std::string WroteSheet(uint64_t count, const std::string& countText, const std::string& sheet,
                       const std::string& layout, const Translator& translator);

// `message` after the name of the file it is about (kAboutFile).
std::string AboutFile(const std::string& path, const std::string& message,
                      const Translator& translator);

// `message`, then `detail` in parentheses; the message alone when there is no detail.
std::string WithDetail(const std::string& message, const std::string& detail,
                       const Translator& translator);

}  // namespace tessel::texts
