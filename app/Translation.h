#pragma once

#include <wx/string.h>

// The window in the user's language: the user's locale for numbers and wxWidgets' own texts, and
// the catalogue of the text domain "tessel" for the window's.

// The folder holding LANG/LC_MESSAGES/tessel.mo: beside the program (the build folder), then the
// share/locale of the prefix it runs from, then the prefix it was configured for.
wxString CatalogueFolder();

// Takes the language from the environment, as GTK does, and opens the catalogues.
void UseUserLanguage();
