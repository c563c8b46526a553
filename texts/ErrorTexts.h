#pragma once

// The one table of the words for the core's errors: for each ErrorCode its sentence and the
// fields of the Error it names (the path, the picture, the system's reason, the sizes, the chosen
// formats), and for each Cause the words of the reason. Every front end says an error through
// here and supplies only its way of translating; the sentences are whole, never glued.

#include <string>

#include "base/Error.h"
#include "texts/Translator.h"

namespace tessel::texts {

// How a message names the file or folder it concerns.
enum class Naming {
    // Always by its path: a command line may name several files.
    kByPath,
    // Not where the user has just chosen it in a dialog, as the window's Open says "Couldn't open
    // the selected file.", and a folder that cannot be listed is one without files to load.
    kChosenInDialog,
};

struct Telling {
    Naming naming = Naming::kByPath;
    // A theme's file that has no place names the firmware the theme was made for (`original`) or
    // the one it was to go to (`target`).
    std::string original;
    std::string target;
};

// The message: what failed, naming what it concerned.
std::string MessageOf(const Error& error, const Translator& translator,
                      const Telling& telling = {});
// What may be said beside the message: the reason, or what the message leaves to be said (the
// two sizes of a PNG of the wrong size). Empty when the message says it all.
std::string DetailOf(const Error& error, const Translator& translator, const Telling& telling = {});
// The message with its detail in parentheses, when there is one: the form of one line.
std::string MessageWithDetail(const Error& error, const Translator& translator,
                              const Telling& telling = {});

// Whether the message (MessageOf) names the file or folder the error concerns (Error::path).
bool MessageNamesPath(const Error& error, const Telling& telling = {});

// The reason alone: what was being done, around the system's or the library's own words.
std::string ReasonOf(const Error& error, const Translator& translator);

}  // namespace tessel::texts
