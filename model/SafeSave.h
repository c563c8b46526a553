#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "base/Expected.h"
#include "model/FirmwareImage.h"

namespace tessel {

// Rewrites the checksums and writes the firmware to `path` so that the file there is either the
// old one or the complete new one, never a mix: the bytes go to a temporary file in the same
// folder, which is flushed to disk and then renamed over the target, keeping the target's
// permission bits. On failure the temporary file is removed and the target is untouched
// (kFirmwareNotSaved, with the system's reason). When only the folder's flush after the rename
// failed, the file is saved all the same (kPlacedButNotFlushed). A target marked read-only is
// refused before anything is written (kReadOnly).
Expected<void> SaveFirmwareToPath(FirmwareImage& firmware, const std::string& path);

// The same for any bytes; the PNG writers use it too. A failure names the file: kCannotWrite, or
// kPlacedButNotFlushed when the new file has taken the target's place all the same.
Expected<void> WriteFileSafely(const std::string& path, const uint8_t* bytes, size_t length);

// A file written under a temporary name beside the file it is to replace. It owns the temporary
// file: unless Replace has put it in its target's place, the destructor removes it, so no path
// out of a run, an exception's included, leaves one behind.
class StagedFile {
public:
    StagedFile() = default;
    StagedFile(std::string path, std::string temporary);
    ~StagedFile();
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    const std::string& Path() const { return m_path; }  // the file to replace, a link resolved
    const std::string& Temporary() const { return m_temporary; }
    // Whether Replace has put the file in its target's place.
    bool Placed() const { return m_placed; }
    // Renames the temporary file over the target; on failure it is removed as well.
    Expected<void> Replace();
    // Removes the temporary file, unless it has been put in place.
    void Remove();

private:
    std::string m_path;
    std::string m_temporary;  // empty once replaced or removed
    bool m_placed = false;
};

// Many files written as safely as WriteFileSafely writes one: each is staged under a temporary
// name and flushed to disk, then Commit renames each over its target. Stage may run on several
// threads at once, so that the waits for the disk overlap; Commit on one.
class SafeFileBatch {
public:
    SafeFileBatch();

    Expected<StagedFile> Stage(const std::string& path, const uint8_t* bytes, size_t length) const;
    // Renames every staged file over its target in order, stopping at the first that cannot be
    // renamed, then flushes their folders; what is not renamed is removed, and each file says
    // whether it was placed (StagedFile::Placed). The error names the file that failed; when
    // every file is in place but a folder could not be flushed after the renames, it is
    // kPlacedButNotFlushed.
    static Expected<void> Commit(std::vector<StagedFile>& files);

private:
    mode_t m_newFileMode;
};

// Makes the renames of files placed into the folder of `placedPath` durable, as Commit does after
// its renames, for a caller that replaces staged files one by one. kPlacedButNotFlushed, naming
// `placedPath`, when the folder cannot be flushed.
Expected<void> FlushFolderOf(const std::string& placedPath);

}  // namespace tessel
