#pragma once

// Every text the page shows, in the language of the catalogue it was given. The page's script
// writes none of its own: it asks for these.
//
// The sentences are the window's, word for word (app/Messages.cpp, app/CommandTable.cpp), and
// the catalogues are the window's po/ files, so a language the window speaks the page speaks
// too. This file is where the page takes them from until the one table of sentences that every
// front end shares replaces the copy here.

#include <string>

#include <nlohmann/json.hpp>

#include "base/Error.h"

namespace tessel::web {

// The catalogue to translate with: an object of English texts to their translations, as
// web/catalogue.py makes it from a po/ file. An empty object speaks English.
void UseCatalogue(const nlohmann::json& catalogue);

// The core's error in the window's words, and what is said beside it (the system's reason, the
// two sizes of a PNG of the wrong size).
std::string MessageOf(const Error& error);
std::string DetailOf(const Error& error);

// The page's labels, captions, questions and titles, by the name the script knows them by.
nlohmann::json PageTexts();

}  // namespace tessel::web
