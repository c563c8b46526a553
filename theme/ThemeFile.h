#pragma once

// A theme file opened and checked: a zip archive (ThemeArchive) holding theme.json and one
// pic<ID>.png for each picture it lists, and nothing else. Unpacked into a folder, it is a theme
// that import-all and Load All PNGs read as they read any other.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Expected.h"
#include "theme/ThemeArchive.h"
#include "theme/ThemeManifest.h"

namespace tessel {

class ThemeFile {
public:
    // Opens the theme file at `path` (UTF-8): its directory within the archive's limits, its
    // theme.json read and checked, a PNG for every picture it lists and no other file. The PNGs
    // are unpacked only when asked for. Every error names `path`.
    static Expected<ThemeFile> Open(const std::string& path);
    // The same for a theme file held in memory, which must outlive the theme; `name` stands for
    // the path in the errors.
    static Expected<ThemeFile> OpenBytes(const uint8_t* data, size_t size, const std::string& name);

    const std::string& Path() const { return m_archive.Path(); }
    const std::vector<ThemePicture>& Pictures() const { return m_manifest.pictures; }
    // How the PNG of picture `index` is named in errors: the theme's path, '/', its file name.
    std::string PngName(size_t index) const;
    // Unpacks the PNG of picture `index`. Not to be called from two threads at once.
    Expected<std::vector<uint8_t>> PngBytes(size_t index) const;
    // The same for any two pictures whose PNGs hold the same bytes (their CRC-32 and size), so
    // that two pictures that would write the same may share a place.
    uint64_t ReplacementKey(size_t index) const;

private:
    ThemeFile(ThemeArchive archive, ThemeManifest manifest, std::vector<size_t> pngEntries);
    static Expected<ThemeFile> Checked(Expected<ThemeArchive> archive);

    ThemeArchive m_archive;
    ThemeManifest m_manifest;
    // Per picture, its PNG's place in m_archive.Entries().
    std::vector<size_t> m_pngEntries;
};

}  // namespace tessel
