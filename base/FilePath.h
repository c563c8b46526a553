#pragma once

// The core names files with std::string: on Linux the bytes the file system holds, on Windows
// UTF-8, which both programs' manifest makes the code page of the system's narrow calls. The
// standard library's own conversion of a narrow string reads it in the C library's locale
// instead, so a path crosses into and out of std::filesystem through these two alone.

#include <filesystem>
#include <string>

namespace tessel {

inline std::filesystem::path FileSystemPath(const std::string& path) {
#ifdef _WIN32
    return std::filesystem::u8path(path);
#else
    return std::filesystem::path(path);
#endif
}

inline std::string PathString(const std::filesystem::path& path) {
#ifdef _WIN32
    return path.u8string();
#else
    return path.string();
#endif
}

}  // namespace tessel
