#include "FileBytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "FirmwareImage.h"

namespace tessel {

namespace {

// Large enough that a 64 MiB file takes few system calls, small enough that the kernel copies
// each piece while the huge pages it fills are still being faulted in.
constexpr size_t kReadPiece = size_t{4} << 20;

}  // namespace

HeldBytes ReadFileBytes(int fd, uint32_t length) {
    HeldBytes bytes = AllocateHeldBytes(length);
    size_t done = 0;
    while (done < length) {
        const size_t piece = std::min<size_t>(kReadPiece, length - done);
        const ssize_t got = ::read(fd, bytes.get() + done, piece);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw InvalidFirmware(messages::kUnreadable);
        }
        if (got == 0) {
            throw InvalidFirmware(messages::kShortRead);
        }
        done += static_cast<size_t>(got);
    }
    return bytes;
}

FileBytes ReadWholeFile(int fd) {
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        throw InvalidFirmware(messages::kUnreadable);
    }
    FileBytes file;
    file.size = FirmwareImage::CheckedLength(static_cast<uint64_t>(end));
    file.data = ReadFileBytes(fd, file.size);
    return file;
}

}  // namespace tessel
