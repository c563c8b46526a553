/*
 * Gives back the English text itself; only a count of exactly 1 takes the singular, so 0 reads as
 * many.
 */
#include "texts/Translator.h"

namespace tessel::texts {

std::string AsWritten::Translate(const char* sentence) const {
    return sentence;
}

std::string AsWritten::TranslatePlural(const PluralSentence& sentence, uint64_t count) const {
    return count == 1 ? sentence.one : sentence.many;
}

}  // namespace tessel::texts
