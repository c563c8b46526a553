#pragma once

// A file name crossing between the window and the core, which takes paths as std::string.

#include <algorithm>
#include <string>

#include <wx/string.h>

// On Linux in the file system's own encoding, as wxWidgets converts file names; on Windows in
// UTF-8, which both programs' manifest makes the code page of the system's narrow calls.
inline std::string CorePath(const wxString& path) {
#ifdef _WIN32
    return path.utf8_string();
#else
    return std::string(path.fn_str());
#endif
}

// A path from the core as people read it. The core joins a folder and a name with '/', which
// Windows takes too; on Windows its own separator is shown instead.
inline std::string ShownPath(std::string path) {
#ifdef _WIN32
    std::replace(path.begin(), path.end(), '/', '\\');
#endif
    return path;
}

// A path from the core, for the window to show.
inline wxString FromCorePath(const std::string& path) {
#ifdef _WIN32
    return wxString::FromUTF8(ShownPath(path));
#else
    return wxString(path.c_str(), wxConvFile);
#endif
}
