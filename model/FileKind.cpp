/*
 * Answers questions about a path from its file status, without opening it: whether it can be read
 * from start to end, why not, and whether it is marked read-only. A caller asks IsReadableFileKind
 * first and turns to WhyNotReadableFileKind for a refusal; WhyOpenFailed serves the later step,
 * when opening itself fails.
 */
#include "model/FileKind.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "base/FilePath.h"

namespace tessel {

bool IsReadableFileKind(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(FileSystemPath(path), error);
    return !error &&
           (std::filesystem::is_regular_file(status) || std::filesystem::is_block_file(status));
}

ReadRefusal WhyNotReadableFileKind(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(FileSystemPath(path), error);
    switch (status.type()) {
        case fs::file_type::not_found:
            return {Cause::kDoesNotExist, {}};
        case fs::file_type::directory:
            return {Cause::kIsFolder, {}};
        case fs::file_type::fifo:
            return {Cause::kIsNamedPipe, {}};
        case fs::file_type::none:
        case fs::file_type::unknown:
            // The system's message is used only when there is an error to quote; otherwise the
            // general answer at the end applies.
            if (error) {
                return error.default_error_condition() == std::errc::permission_denied
                           ? ReadRefusal{Cause::kNotPermitted, {}}
                           : ReadRefusal{Cause::kNone, error.message()};
            }
            break;
        default:
            break;
    }
    return {Cause::kNotRegularFile, {}};
}

ReadRefusal WhyOpenFailed(int error) {
    if (error == EACCES || error == EPERM) {
        return {Cause::kNotPermitted, {}};
    }
    return {Cause::kNone, std::strerror(error)};
}

bool IsReadOnlyFile(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return false;
    }
    constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;
    // The bits are tested first because access() can succeed for root on a file without any write
    // bit.
    if ((status.st_mode & kAnyWriteBit) == 0) {
        return true;
    }
    // errno is read only after access() has failed, when it is meaningful. Failures other than
    // these two do not count as read-only.
    return ::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS);
}

}  // namespace tessel
