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
// message is the one both front ends show for a failed save, the reason the system's.
Result SaveFirmwareToPath(FirmwareImage& firmware, const std::string& path);

// The same for any bytes; the PNG writers use it too. The message names the file.
Result WriteFileSafely(const std::string& path, const uint8_t* bytes, size_t length);

// A file written under a temporary name beside the file it is to replace.
struct StagedFile {
    std::string path;  // the file to replace, a symbolic link resolved
    std::string temporary;
};

// Many files written as safely as WriteFileSafely writes one, with one flush to disk for the
// whole batch instead of a wait for the disk per file: each file is staged under a temporary name,
// then Commit flushes them all and renames each over its target. Stage may run on several threads
// at once; Commit and Discard on one.
class SafeFileBatch {
public:
    SafeFileBatch();

    Result Stage(const std::string& path, const uint8_t* bytes, size_t length,
                 StagedFile& staged) const;
    // Puts every staged file on disk, then renames each over its target in order, stopping at the
    // first that cannot be renamed; what is not renamed is removed. `committed` counts the files
    // renamed. The message names the file that failed, or the first one when the flush did.
    static Result Commit(const std::vector<StagedFile>& files, size_t& committed);
    static void Discard(const StagedFile& file);

private:
    mode_t m_newFileMode;
};

}  // namespace tessel
