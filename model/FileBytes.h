#pragma once

// Reading a firmware file's bytes from an open file: the one place that decides how a file's
// bytes come into memory. Every command, the window's document and its compared firmware read
// this way, so each holds a private copy that another program cannot change or shorten under it.

#include <cstdint>

#include "base/Expected.h"
#include "model/HeldBytes.h"

namespace tessel {

struct FileBytes {
    HeldBytes data;
    uint32_t size = 0;
};

// The whole file open as `fd`, measured by seeking to its end and read from its start. Fails
// for a length the model refuses (checked before anything is allocated), for a file that cannot
// be measured or read (kFirmwareUnreadable), for one that ends before the length measured
// (kFirmwareShortRead), as a file shortened while it is read does, and when there is no memory
// for it.
Expected<FileBytes> ReadWholeFile(int fd);

// Everything `fd` gives from where it stands until its end: a pipe, or any stream whose length
// cannot be measured first. The same refusals as ReadWholeFile; a stream longer than any firmware
// is refused as soon as it has given more than that, so it is never held whole.
Expected<FileBytes> ReadStreamToEnd(int fd);

// `length` bytes from `fd`'s current position, in large pieces. Fails when the file ends first
// or a read fails.
Expected<HeldBytes> ReadFileBytes(int fd, uint32_t length);

}  // namespace tessel
