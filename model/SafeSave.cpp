#include "SafeSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "FrontEndMessages.h"

namespace tessel {

namespace {

Result CouldNotWrite(const std::string& path, const std::string& reason) {
    return Result::Failure("Could not write " + path + "!", reason);
}

Result CouldNotWrite(const std::string& path, const std::string& what, int error) {
    return CouldNotWrite(path, what + ": " + std::strerror(error));
}

bool WriteAll(int fd, const uint8_t* bytes, size_t length, int& error) {
    while (length > 0) {
        const ssize_t written = ::write(fd, bytes, length);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = errno;
            return false;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
    }
    return true;
}

mode_t DefaultFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Renaming over a symbolic link would replace the link; the user means the file it names.
std::string ResolveTarget(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) {
        const auto resolved = std::filesystem::canonical(path, error);
        if (!error) {
            return resolved.string();
        }
    }
    return path;
}

}  // namespace

Result WriteFileSafely(const std::string& requestedPath, const uint8_t* bytes, size_t length) {
    if (requestedPath.empty()) {
        return CouldNotWrite(requestedPath, "no file name given");
    }
    const std::string path = ResolveTarget(requestedPath);
    const std::filesystem::path target(path);
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) {
        folder = ".";
    }

    struct stat existing {};
    const bool targetExists = ::stat(path.c_str(), &existing) == 0;
    if (targetExists && !S_ISREG(existing.st_mode)) {
        return CouldNotWrite(path, path + " is not a regular file");
    }
    const mode_t mode = targetExists ? (existing.st_mode & 07777) : DefaultFileMode();

    std::string tempName =
        (folder / ("." + target.filename().string() + ".tessel-XXXXXX")).string();
    std::vector<char> tempPath(tempName.begin(), tempName.end());
    tempPath.push_back('\0');
    const int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        return CouldNotWrite(path, "cannot create a file in " + folder.string(), errno);
    }

    int error = 0;
    bool ok = WriteAll(fd, bytes, length, error);
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = errno;
    }
    if (ok && ::fchmod(fd, mode) != 0) {
        ok = false;
        error = errno;
    }
    if (ok && targetExists) {
        // Best effort, and harmless when refused: only root may give the file back to another
        // owner, and a file of the caller's own already has the right one.
        [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tempPath.data(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tempPath.data());
        return CouldNotWrite(path, "cannot write " + path, error);
    }

    // Make the rename itself durable; the new file is complete either way.
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
    return Result::Success();
}

Result SaveFirmwareToPath(FirmwareImage& firmware, const std::string& path) {
    firmware.UpdateChecksums();
    Result written = WriteFileSafely(path, firmware.m_data.get(), firmware.m_size);
    if (!written.ok) {
        written.message = messages::kCouldntSaveFirmware;
    }
    return written;
}

}  // namespace tessel
