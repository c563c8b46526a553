#pragma once

// A file name crossing between the window and the core, which takes paths as std::string.

#include <filesystem>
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

// The same as the standard library names it: on Windows in UTF-16, whatever the code page.
inline std::filesystem::path FileSystemPath(const wxString& path) {
#ifdef _WIN32
    return std::filesystem::path(path.ToStdWstring());
#else
    return std::filesystem::path(std::string(path.fn_str()));
#endif
}
