#pragma once

// How a front end says a marked sentence in the user's language. The window asks wxWidgets'
// catalogues, tessel-cli asks gettext (or, on Windows, the same catalogues through wxWidgets'
// reader); the shared sentences only ever ask through this.

#include <cstdint>
#include <string>

#include "texts/Marking.h"

namespace tessel::texts {

class Translator {
public:
    virtual ~Translator() = default;

    // `sentence` in the user's language, or as it is written where there is no translation.
    virtual std::string Translate(const char* sentence) const = 0;
    // The form of `sentence` that the user's language uses for `count`.
    virtual std::string TranslatePlural(const PluralSentence& sentence, uint64_t count) const = 0;
};

// Every sentence as it is written, in English: what C and English locales say.
class AsWritten final : public Translator {
public:
    std::string Translate(const char* sentence) const override;
    std::string TranslatePlural(const PluralSentence& sentence, uint64_t count) const override;
};

}  // namespace tessel::texts
