#pragma once

// The zip archive a theme travels in, read and written with libzip. A theme file comes from
// anyone: before a byte of it is unpacked, its directory is held to limits no theme comes near
// (how many files, how large each and all of them are once unpacked, as the archive declares
// them), and every name must stay inside the folder it would be unpacked in; each file is then
// unpacked into a buffer of its declared size and must fill it exactly.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Expected.h"

struct zip;

namespace tessel {

// A theme of every picture of the largest firmware, and theme.json.
inline constexpr size_t kMaxThemeEntries = 65536 + 1;
// The largest PNG of a 1024 x 1024 picture holds 8 MiB of 16-bit samples; theme.json of 65,536
// pictures is under 64 MiB.
inline constexpr uint64_t kMaxThemeEntryBytes = uint64_t{64} << 20;
inline constexpr uint64_t kMaxThemeBytes = uint64_t{1} << 30;

struct ThemeArchiveEntry {
    std::string name;    // as the archive stores it, unconverted
    uint64_t size = 0;   // unpacked, as the archive declares it
    uint32_t crc = 0;    // the CRC-32 of the unpacked bytes
    uint64_t index = 0;  // in the archive
};

class ThemeArchive {
public:
    // Opens the theme file at `path` (UTF-8) and checks its directory. Every error names `path`.
    static Expected<ThemeArchive> Open(const std::string& path);
    // The same for an archive held in memory, which must outlive the reader; `name` stands for
    // the path in the errors.
    static Expected<ThemeArchive> OpenBytes(const uint8_t* data, size_t size,
                                            const std::string& name);

    ThemeArchive(ThemeArchive&&) noexcept;
    ThemeArchive& operator=(ThemeArchive&&) noexcept;
    ~ThemeArchive();

    const std::string& Path() const { return m_path; }
    // In the order of the archive's directory.
    const std::vector<ThemeArchiveEntry>& Entries() const { return m_entries; }
    // The entry of that name, or null.
    const ThemeArchiveEntry* Find(const std::string& name) const;
    // Unpacks one entry; kThemeEntryDamaged when it does not unpack to its declared size and CRC.
    // Not to be called from two threads at once.
    Expected<std::vector<uint8_t>> Read(const ThemeArchiveEntry& entry) const;

private:
    struct Closer {
        void operator()(zip* archive) const;
    };
    ThemeArchive(std::string path, zip* archive);
    Expected<void> ReadDirectory();

    std::string m_path;
    std::unique_ptr<zip, Closer> m_archive;
    std::vector<ThemeArchiveEntry> m_entries;
};

// A file to put into an archive.
struct ArchiveMember {
    std::string name;
    const std::vector<uint8_t>* bytes;
    // PNG files are compressed already: they are stored as they are.
    bool compress;
};

// The bytes of a zip archive of `members`, in that order; kCannotWrite with libzip's reason when
// it cannot be made (the path is left for the caller to fill in).
Expected<std::vector<uint8_t>> ZipMembers(const std::vector<ArchiveMember>& members);

}  // namespace tessel
