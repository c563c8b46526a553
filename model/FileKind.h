#pragma once

#include <string>

namespace tessel {

// True for a path that can be read like a file from its start to its end: a regular file or a
// block device, following symbolic links. A folder, a named pipe or a socket is not: opening a
// pipe waits for a writer, which would freeze the window.
bool IsReadableFileKind(const std::string& path);

// True for an existing file that the user has marked read-only: no write permission bit is set,
// or the caller may not write it (the file's own bits, not its folder's, which a save by rename
// would get past). Root may write any file, so the bits alone decide for it. False when the path
// does not exist yet.
bool IsReadOnlyFile(const std::string& path);

}  // namespace tessel
