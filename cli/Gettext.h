#pragma once

// gettext's calls. The Windows build has no gettext library: there the same catalogues are read
// through wxWidgets' reader of them (cli/Translation.cpp), plural forms included.

#ifdef _WIN32

const char* gettext(const char* text);
const char* ngettext(const char* one, const char* many, unsigned long count);

#else

#include <libintl.h>

#endif
