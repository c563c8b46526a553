#pragma once

// A file name crossing between the window and the core, which takes paths as std::string.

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

// A path from the core, for the window to show.
inline wxString FromCorePath(const std::string& path) {
#ifdef _WIN32
    return wxString::FromUTF8(path);
#else
    return wxString(path.c_str(), wxConvFile);
#endif
}
