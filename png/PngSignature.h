#pragma once

#include <string>

namespace tessel {

// Whether the file at `path` (UTF-8, handed to stdio as it is) begins with the 8-byte PNG
// signature. Its name does not matter; a file that cannot be read is not a PNG.
bool StartsWithPngSignature(const std::string& path);

}  // namespace tessel
