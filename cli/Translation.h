#pragma once

// The command line in the user's language: gettext's catalogue of the text domain "tessel", and
// numbers grouped as the user's locale groups them. What scripts read (list, diff, info's table,
// JSON) never goes through here.

#include <cstdint>
#include <string>

// Marks a text for the template where it cannot be translated yet, such as a constant that the
// tests compare word for word; it is translated where it is said.
#define N_(text) text

namespace tessel::cli {

// The folder holding LANG/LC_MESSAGES/tessel.mo: beside the program (the build folder), then the
// share/locale of the prefix it runs from, then the prefix it was configured for.
std::string CatalogueFolder();

// Takes the language and the character set from the environment and opens the catalogue.
void UseUserLanguage();

// The text in the user's language, as UTF-8 or whatever the locale's character set is.
std::string Translated(const char* text);
// The singular or the plural form for `count`, by the rules of the user's language.
std::string Translated(const char* singular, const char* plural, uint64_t count);

// A printf pattern filled in; the pattern is usually a translation, so it is checked as the
// English text it translates.
std::string Filled(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// A count as the user's locale writes it ("2,500", "2.500"); under C and POSIX, digits alone.
std::string Grouped(uint64_t number);

}  // namespace tessel::cli
