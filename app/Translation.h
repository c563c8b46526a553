#pragma once

#include <wx/string.h>

#include "texts/Translator.h"

// The window in the user's language: the user's locale for numbers and wxWidgets' own texts, and
// the catalogue of the text domain "tessel" for the window's.

// The folder holding LANG/LC_MESSAGES/tessel.mo: beside the program (the build folder), then the
// share/locale of the prefix it runs from, then the prefix it was configured for.
wxString CatalogueFolder();

// Takes the language from the environment, as GTK does, and opens the catalogues.
void UseUserLanguage();

// The shared sentences in the window's language, through the catalogues UseUserLanguage opened;
// the texts in UTF-8.
const tessel::texts::Translator& WindowLanguage();
