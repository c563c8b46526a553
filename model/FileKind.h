#pragma once

#include <string>

namespace tessel {

// True for a path that can be read like a file from its start to its end: a regular file or a
// block device, following symbolic links. A folder, a named pipe or a socket is not: opening a
// pipe waits for a writer, which would freeze the window.
bool IsReadableFileKind(const std::string& path);

}  // namespace tessel
