#include "model/FileBytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "model/FirmwareImage.h"

namespace tessel {

namespace {

// Large enough that a 64 MiB file takes few system calls, small enough that the kernel copies
// each piece while the huge pages it fills are still being faulted in.
constexpr size_t kReadPiece = size_t{4} << 20;

}  // namespace

Expected<HeldBytes> ReadFileBytes(int fd, uint32_t length) {
    HeldBytes bytes;
    try {
        bytes = AllocateHeldBytes(length);
    } catch (const std::bad_alloc&) {
        return Failure(ErrorCode::kOutOfMemory);
    }
    size_t done = 0;
    while (done < length) {
        const size_t piece = std::min<size_t>(kReadPiece, length - done);
        const ssize_t got = ::read(fd, bytes.get() + done, piece);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return Failure(ErrorCode::kFirmwareUnreadable, {}, std::strerror(errno));
        }
        if (got == 0) {
            return Failure(ErrorCode::kFirmwareShortRead);
        }
        done += static_cast<size_t>(got);
    }
    return bytes;
}

Expected<FileBytes> ReadWholeFile(int fd) {
    const off_t end = ::lseek(fd, 0, SEEK_END);
    if (end < 0 || ::lseek(fd, 0, SEEK_SET) != 0) {
        return Failure(ErrorCode::kFirmwareUnreadable, {}, std::strerror(errno));
    }
    const Expected<uint32_t> length = FirmwareImage::CheckedLength(static_cast<uint64_t>(end));
    if (!length) {
        return Failure(length.error());
    }
    Expected<HeldBytes> data = ReadFileBytes(fd, *length);
    if (!data) {
        return Failure(data.error());
    }
    return FileBytes{std::move(*data), *length};
}

}  // namespace tessel
