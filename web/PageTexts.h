#pragma once

// Every text the page shows, from the one table of sentences (texts/), in the language of the
// catalogue it was given. The page's script writes none of its own: it asks for these.

#include <string>

#include <nlohmann/json.hpp>

#include "base/Error.h"

namespace tessel::web {

// The catalogue to translate with, as web/catalogue.py makes it from a po/ file: the English
// texts to their translations, and the plural forms. An empty object speaks English.
void UseCatalogue(const nlohmann::json& catalogue);

// The core's error in the window's words, and what is said beside it (the system's reason, the
// two sizes of a PNG of the wrong size).
std::string MessageOf(const Error& error);
std::string DetailOf(const Error& error);
// What a screen reader hears of the picture on show.
std::string PictureDescription(uint32_t id, uint32_t width, uint32_t height);

// The page's labels, captions, questions and titles, by the name the script knows them by.
nlohmann::json PageTexts();

}  // namespace tessel::web
