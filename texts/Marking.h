#pragma once

// Marks a sentence for the translations' template where it is written and leaves it as it is:
// it is translated where it is said, through the front end's Translator.

#ifndef N_
#define N_(text) text
#endif

namespace tessel::texts {

// A sentence about a count: its English forms for one and for many. The catalogue of a language
// holds as many forms as the language has.
struct PluralSentence {
    const char* one;
    const char* many;
};

}  // namespace tessel::texts

// A sentence about a count, marked for the template as a pair of plural forms.
#define NP_(one, many) (::tessel::texts::PluralSentence{one, many})
