/*
 * Fills a private buffer from a file descriptor, by one of two routes. A seekable file is
 * measured, its length checked, and exactly that many bytes are read. A stream is read into a
 * buffer that grows until the end, and its length is checked last. Both go through one read helper
 * that may return less than asked, so the callers loop, and failures come back as error values.
 */
#include "model/FileBytes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>

#include "model/FirmwareImage.h"

namespace tessel {

namespace {

// Large enough that a 64 MiB file takes few system calls, small enough that the kernel copies
// each piece while the huge pages it fills are still being faulted in.
constexpr size_t kReadPiece = size_t{4} << 20;

// Up to `length` bytes into `into`: how many came, 0 at the end of the file.
Expected<size_t> ReadSome(int fd, uint8_t* into, size_t length) {
    while (true) {
        const ssize_t got = ::read(fd, into, length);
        if (got >= 0) {
            return static_cast<size_t>(got);
        }
        // A signal that arrives before any byte was read is no failure, so the read is tried
        // again.
        if (errno != EINTR) {
            return Failure(ErrorCode::kFirmwareUnreadable, {}, std::strerror(errno));
        }
    }
}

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
        const Expected<size_t> got =
            ReadSome(fd, bytes.get() + done, std::min<size_t>(kReadPiece, length - done));
        if (!got) {
            return Failure(got.error());
        }
        // The request was at least one byte, so 0 means the file ended before `length`.
        if (*got == 0) {
            return Failure(ErrorCode::kFirmwareShortRead);
        }
        done += *got;
    }
    return bytes;
}

Expected<FileBytes> ReadStreamToEnd(int fd) {
    constexpr uint64_t kLongest = std::numeric_limits<uint32_t>::max();
    HeldBytes bytes;
    size_t capacity = 0;
    size_t done = 0;
    while (true) {
        if (done == capacity && capacity == kLongest) {
            // Full at the longest length a firmware may have: one byte more refuses it.
            uint8_t more = 0;
            const Expected<size_t> got = ReadSome(fd, &more, 1);
            if (!got) {
                return Failure(got.error());
            }
            if (*got > 0) {
                return Failure(ErrorCode::kFirmwareTooLarge);
            }
            break;
        }
        if (done == capacity) {
            // Capacity goes 4 MiB, 8 MiB, 16 MiB and so on; the step from 2 GiB would reach 2^32
            // and is cut to 2^32 - 1. Doubling keeps the total copied below the final capacity.
            const size_t grown = static_cast<size_t>(
                std::min<uint64_t>(kLongest, std::max(kReadPiece, 2 * capacity)));
            try {
                HeldBytes larger = AllocateHeldBytes(grown);
                // On the first pass `bytes` holds no buffer yet, and memcpy must not be given a
                // null pointer.
                if (done > 0) {
                    std::memcpy(larger.get(), bytes.get(), done);
                }
                bytes = std::move(larger);
            } catch (const std::bad_alloc&) {
                return Failure(ErrorCode::kOutOfMemory);
            }
            capacity = grown;
        }
        // There is room for at least one byte here, so a result of 0 means the end of the stream
        // and not an empty request.
        const Expected<size_t> got =
            ReadSome(fd, bytes.get() + done, std::min(kReadPiece, capacity - done));
        if (!got) {
            return Failure(got.error());
        }
        if (*got == 0) {
            break;
        }
        done += *got;
    }
    // A stream's length is known only now. The buffer may be larger than `done`, so the returned
    // size, not the capacity, marks where the data ends.
    const Expected<uint32_t> length = FirmwareImage::CheckedLength(done);
    if (!length) {
        return Failure(length.error());
    }
    return FileBytes{std::move(bytes), *length};
}

Expected<FileBytes> ReadWholeFile(int fd) {
    const off_t end = ::lseek(fd, 0, SEEK_END);
    // The second seek is needed because ReadFileBytes starts at the current position. It is not
    // tried if the first one failed, so errno still belongs to the failure reported.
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
