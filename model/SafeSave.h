#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "FirmwareImage.h"
#include "Result.h"

namespace tessel {

// Rewrites the checksums and writes the firmware to `path` so that the file there is either the
// old one or the complete new one, never a mix: the bytes go to a temporary file in the same
// folder, which is flushed to disk and then renamed over the target, keeping the target's
// permission bits. On failure the temporary file is removed and the target is untouched; the
// message is the one both front ends show for a failed save, the reason the system's. When only
// the folder's flush after the rename failed, the file is saved and the message says so. A target
// marked read-only is refused before anything is written (messages::ReadOnlyFirmware).
Result SaveFirmwareToPath(FirmwareImage& firmware, const std::string& path);

// When not ok, `placed` tells that the new file has taken the target's place all the same: only
// flushing the folder after the rename failed, which the message says.
struct SafeWriteResult : Result {
    bool placed = false;
};

// The same for any bytes; the PNG writers use it too. The message names the file.
SafeWriteResult WriteFileSafely(const std::string& path, const uint8_t* bytes, size_t length);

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
    // Renames the temporary file over the target; on failure it is removed as well.
    Result Replace();

private:
    void Remove();

    std::string m_path;
    std::string m_temporary;  // empty once replaced or removed
};

// Many files written as safely as WriteFileSafely writes one, with one flush to disk for the
// whole batch instead of a wait for the disk per file: each file is staged under a temporary name,
// then Commit flushes them all and renames each over its target. Stage may run on several threads
// at once; Commit on one.
class SafeFileBatch {
public:
    SafeFileBatch();

    Result Stage(const std::string& path, const uint8_t* bytes, size_t length,
                 StagedFile& staged) const;
    // Puts every staged file on disk, then renames each over its target in order, stopping at the
    // first that cannot be renamed; what is not renamed is removed. `committed` counts the files
    // renamed. The message names the file that failed, or the first one when the flush did; when
    // every file is in place but the folder could not be flushed after the renames, the result
    // fails with `committed` equal to the number of files (messages::kPlacedButNotFlushed).
    static Result Commit(std::vector<StagedFile>& files, size_t& committed);

private:
    mode_t m_newFileMode;
};

}  // namespace tessel
