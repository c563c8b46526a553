/*
 * Turns an opened archive into a theme whose files match its manifest one for one. Open and
 * OpenBytes differ only in where the archive comes from; both hand the result, error included, to
 * Checked, which parses the manifest and pairs each listed picture with its archive entry. The
 * pairs end up in m_pngEntries, in the manifest's order, and the accessors go through it from a
 * picture's index to its entry.
 */
#include "theme/ThemeFile.h"

#include <unordered_map>

#include "png/PictureName.h"

namespace tessel {

ThemeFile::ThemeFile(ThemeArchive archive, ThemeManifest manifest, std::vector<size_t> pngEntries)
    : m_archive(std::move(archive)),
      m_manifest(std::move(manifest)),
      m_pngEntries(std::move(pngEntries)) {}

Expected<ThemeFile> ThemeFile::Open(const std::string& path) {
    return Checked(ThemeArchive::Open(path));
}

Expected<ThemeFile> ThemeFile::OpenBytes(const uint8_t* data, size_t size,
                                         const std::string& name) {
    return Checked(ThemeArchive::OpenBytes(data, size, name));
}

Expected<ThemeFile> ThemeFile::Checked(Expected<ThemeArchive> archive) {
    if (!archive) {
        return Failure(archive.error());
    }
    // This reference, like manifestEntry and `entries` below, points into `archive`; none of them
    // may be used once the return statement moves it away.
    const std::string& path = archive->Path();
    const ThemeArchiveEntry* manifestEntry = archive->Find(kThemeManifestName);
    if (manifestEntry == nullptr) {
        return Failure(ErrorCode::kThemeNoManifest, path);
    }
    const Expected<std::vector<uint8_t>> text = archive->Read(*manifestEntry);
    if (!text) {
        return Failure(text.error());
    }
    Expected<ThemeManifest> manifest = ParseManifest(std::string(text->begin(), text->end()), path);
    if (!manifest) {
        return Failure(manifest.error());
    }
    // Built once because Find scans the whole list, which for 65,536 pictures would mean billions
    // of comparisons.
    std::unordered_map<std::string, size_t> entryOf;
    const std::vector<ThemeArchiveEntry>& entries = archive->Entries();
    for (size_t index = 0; index < entries.size(); ++index) {
        entryOf.emplace(entries[index].name, index);
    }
    std::vector<bool> listed(entries.size(), false);
    // Find returned a pointer into this same vector, so the difference is the entry's index.
    // Without this mark the last loop would refuse the manifest itself.
    listed[static_cast<size_t>(manifestEntry - entries.data())] = true;
    std::vector<size_t> pngEntries;
    for (const ThemePicture& picture : manifest->pictures) {
        const auto found = entryOf.find(PictureFileName(picture.id));
        if (found == entryOf.end()) {
            Error missing(ErrorCode::kThemePictureMissing, path);
            missing.picture = picture.id;
            return Failure(std::move(missing));
        }
        listed[found->second] = true;
        pngEntries.push_back(found->second);
    }
    // An entry still unmarked is neither the manifest nor the PNG of a listed picture.
    for (size_t index = 0; index < entries.size(); ++index) {
        if (!listed[index]) {
            Error unexpected(ErrorCode::kThemeUnexpectedEntry, path);
            unexpected.entry = entries[index].name;
            return Failure(std::move(unexpected));
        }
    }
    return ThemeFile(std::move(*archive), std::move(*manifest), std::move(pngEntries));
}

// `index` counts the manifest's pictures, not the archive's entries, and must be below
// Pictures().size(); it is not checked.
std::string ThemeFile::PngName(size_t index) const {
    return PathInFolder(Path(), m_archive.Entries()[m_pngEntries[index]].name);
}

Expected<std::vector<uint8_t>> ThemeFile::PngBytes(size_t index) const {
    return m_archive.Read(m_archive.Entries()[m_pngEntries[index]]);
}

uint64_t ThemeFile::ReplacementKey(size_t index) const {
    const ThemeArchiveEntry& entry = m_archive.Entries()[m_pngEntries[index]];
    // The shift binds tighter than the XOR. An entry is at most 64 MiB, so its size stays in the
    // low 32 bits and the CRC keeps the high ones: CRC 0x1 and size 0x200 give 0x100000200.
    return uint64_t{entry.crc} << 32 ^ entry.size;
}

}  // namespace tessel
