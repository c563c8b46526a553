#pragma once

// The command line in the user's language: gettext's catalogue of the text domain "tessel", and
// numbers grouped as the user's locale groups them. What scripts read (list, diff, info's table,
// JSON) never goes through here.

#include <cstdint>
#include <string>

#include "texts/Translator.h"

namespace tessel::cli {

// The folder holding LANG/LC_MESSAGES/tessel.mo: beside the program (the build folder), then the
// share/locale of the prefix it runs from, then the prefix it was configured for.
std::string CatalogueFolder();

// Takes the language and the character set from the environment and opens the catalogue.
void UseUserLanguage();

// The shared sentences in the user's language, through the catalogue UseUserLanguage opened,
// in the locale's character set.
const texts::Translator& UserLanguage();

// A text marked with N_() in the user's language, in the locale's character set. A text to be
// filled in goes through gettext or ngettext where it is written, so that its placeholders are
// checked.
std::string Translated(const char* text);

// A printf pattern filled in; the pattern is usually a translation, so it is checked as the
// English text it translates.
std::string Filled(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// A count as the user's locale writes it ("2,500", "2.500"); under C and POSIX, digits alone.
std::string Grouped(uint64_t number);

}  // namespace tessel::cli
