#pragma once

// gettext's calls, where the system has them. The Windows build has no gettext library: there
// the command line speaks the English it is written in, plural forms as English has them.

#ifdef _WIN32

inline const char* gettext(const char* text) {
    return text;
}

inline const char* ngettext(const char* one, const char* many, unsigned long count) {
    return count == 1 ? one : many;
}

#else

#include <libintl.h>

#endif
