#pragma once

#include <string>

#include "base/Error.h"

namespace tessel {

// True for a path that can be read like a file from its start to its end: a regular file or a
// block device, following symbolic links. A folder, a named pipe or a socket is not: opening a
// pipe waits for a writer, which would freeze the window.
bool IsReadableFileKind(const std::string& path);

// Why a file cannot be read, for an Error: a Cause the shared table words the same on every
// system and in every language, or, where none says it, the system's own `reason`.
struct ReadRefusal {
    Cause cause = Cause::kNone;
    std::string reason;
};

// Why `path` is not a file to read (IsReadableFileKind is false): it does not exist, it is a
// folder, a named pipe or another kind of file (a socket, a character device), or its status
// cannot be had (a folder on the way that may not be entered).
ReadRefusal WhyNotReadableFileKind(const std::string& path);

// Why opening a file of a readable kind failed with `error` (errno): the user may not read it, or
// the system's own words.
ReadRefusal WhyOpenFailed(int error);

// True for an existing file that the user has marked read-only: no write permission bit is set,
// or the caller may not write it (the file's own bits, not its folder's, which a save by rename
// would get past). Root may write any file, so the bits alone decide for it. False when the path
// does not exist yet.
bool IsReadOnlyFile(const std::string& path);

}  // namespace tessel
