#include "model/SafeSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "base/FilePath.h"
#include "model/FileKind.h"

namespace tessel {

namespace {

tl::unexpected<Error> CouldNotWrite(const std::string& path, Cause cause,
                                    const std::string& where = {}, const std::string& reason = {}) {
    return Failure(ErrorCode::kCannotWrite, path, cause, where, reason);
}

#ifndef _WIN32
// glibc's strerror_r gives its text back; the POSIX form, which the C library of the page's
// build has, fills the buffer and gives a status.
[[maybe_unused]] const char* StrerrorText(const char* text, const char* /*buffer*/) {
    return text;
}
[[maybe_unused]] const char* StrerrorText(int /*status*/, const char* buffer) {
    return buffer;
}
#endif

// strerror may hand several threads one buffer, and batches are staged on several at once.
std::string ErrorText(int error) {
    char buffer[256] = {};
#ifdef _WIN32
    ::strerror_s(buffer, sizeof buffer, error);
    return buffer;
#else
    return StrerrorText(::strerror_r(error, buffer, sizeof buffer), buffer);
#endif
}

#ifdef _WIN32
// The system's own words for a failed Windows call, as strerror gives them for errno.
std::string WindowsErrorText(DWORD error) {
    char* text = nullptr;
    const DWORD length = ::FormatMessageA(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    // Without the system's words, its number is all there is to say.
    std::string result = length > 0 ? std::string(text, length) : std::to_string(error);
    ::LocalFree(text);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r' ||
                               result.back() == '.' || result.back() == ' ')) {
        result.pop_back();
    }
    return result;
}
#endif

tl::unexpected<Error> CouldNotWrite(const std::string& path, Cause cause, const std::string& where,
                                    int error) {
    return CouldNotWrite(path, cause, where, ErrorText(error));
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
#ifdef _WIN32
    // Windows keeps no permission bits beyond read-only, and its umask only ever clears that.
    return 0666;
#else
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
#endif
}

// Puts what was written to `fd` on disk; when that fails, the system's reason.
std::optional<std::string> FlushToDisk(int fd) {
#ifdef _WIN32
    if (!::FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(fd)))) {
        return WindowsErrorText(::GetLastError());
    }
#else
    if (::fsync(fd) != 0) {
        return ErrorText(errno);
    }
#endif
    return std::nullopt;
}

std::filesystem::path FolderOf(const std::string& path) {
    const std::filesystem::path folder = FileSystemPath(path).parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// Renaming over a symbolic link would replace the link; the user means the file it names.
std::string ResolveTarget(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(FileSystemPath(path), error))) {
        const auto resolved = std::filesystem::canonical(FileSystemPath(path), error);
        if (!error) {
            return PathString(resolved);
        }
    }
    return path;
}

// Writes `bytes` to a new temporary file beside `requestedPath` (a symbolic link resolved) with
// the target's permission bits, or `newFileMode` when there is no target yet, and puts them on
// disk before the file is closed. On failure nothing is left behind.
Expected<StagedFile> WriteReplacement(const std::string& requestedPath, const uint8_t* bytes,
                                      size_t length, mode_t newFileMode) {
    if (requestedPath.empty()) {
        return CouldNotWrite(requestedPath, Cause::kNoFileName);
    }
    const std::string path = ResolveTarget(requestedPath);
    const std::filesystem::path target = FileSystemPath(path);
    const std::filesystem::path folder = FolderOf(path);

    struct stat existing {};
    const bool targetExists = ::stat(path.c_str(), &existing) == 0;
    if (targetExists && !S_ISREG(existing.st_mode)) {
        return CouldNotWrite(path, Cause::kNotRegularFile, path);
    }
    const mode_t mode = targetExists ? (existing.st_mode & 07777) : newFileMode;

    std::string tempName =
        PathString(folder / FileSystemPath("." + PathString(target.filename()) + ".tessel-XXXXXX"));
    std::vector<char> tempPath(tempName.begin(), tempName.end());
    tempPath.push_back('\0');
    const int fd = ::mkstemp(tempPath.data());
    if (fd < 0) {
        return CouldNotWrite(path, Cause::kCreatingFileIn, PathString(folder), errno);
    }
    StagedFile staged(path, tempPath.data());

    int error = 0;
    bool ok = WriteAll(fd, bytes, length, error);
    std::optional<std::string> flushFailure;
    if (ok) {
        flushFailure = FlushToDisk(fd);
        ok = !flushFailure;
    }
#ifdef _WIN32
    // The one permission Windows keeps, read-only, was refused before anything was written; a
    // file there has no owner to give back.
    (void)mode;
#else
    if (ok && ::fchmod(fd, mode) != 0) {
        ok = false;
        error = errno;
    }
    if (ok && targetExists) {
        // Best effort, and harmless when refused: only root may give the file back to another
        // owner, and a file of the caller's own already has the right one.
        [[maybe_unused]] const int ignored = ::fchown(fd, existing.st_uid, existing.st_gid);
    }
#endif
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (flushFailure) {
        return CouldNotWrite(path, Cause::kWriting, path, *flushFailure);
    }
    if (!ok) {
        return CouldNotWrite(path, Cause::kWriting, path, error);
    }
    return staged;
}

// Makes the renames inside `folder` durable. The new files are complete and in place either way;
// a failure only leaves their surviving a power loss unconfirmed.
Expected<void> SyncFolder(const std::filesystem::path& folder, const std::string& placedPath) {
#ifdef _WIN32
    // The rename went through with MOVEFILE_WRITE_THROUGH, which returns once it is on disk;
    // Windows has no handle on a folder to flush.
    (void)folder;
    (void)placedPath;
    return {};
#else
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    int error = errno;
    bool synced = folderFd >= 0;
    if (synced && ::fsync(folderFd) != 0) {
        error = errno;
        synced = false;
    }
    if (folderFd >= 0) {
        ::close(folderFd);
    }
    if (!synced) {
        return Failure(ErrorCode::kPlacedButNotFlushed, placedPath, Cause::kFlushingFolder,
                       folder.string(), ErrorText(error));
    }
    return {};
#endif
}

}  // namespace

StagedFile::StagedFile(std::string path, std::string temporary)
    : m_path(std::move(path)), m_temporary(std::move(temporary)) {}

StagedFile::~StagedFile() {
    Remove();
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : m_path(std::move(other.m_path)),
      m_temporary(std::exchange(other.m_temporary, {})),
      m_placed(other.m_placed) {}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept {
    if (this != &other) {
        Remove();
        m_path = std::move(other.m_path);
        m_temporary = std::exchange(other.m_temporary, {});
        m_placed = other.m_placed;
    }
    return *this;
}

void StagedFile::Remove() {
    if (!m_temporary.empty()) {
        ::unlink(m_temporary.c_str());
        m_temporary.clear();
    }
}

Expected<void> StagedFile::Replace() {
#ifdef _WIN32
    // rename refuses to replace a file on Windows; this one replaces it in one step and returns
    // once the new name is on disk.
    if (!::MoveFileExA(m_temporary.c_str(), m_path.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = ::GetLastError();
        Remove();
        return CouldNotWrite(m_path, Cause::kWriting, m_path, WindowsErrorText(error));
    }
#else
    if (::rename(m_temporary.c_str(), m_path.c_str()) != 0) {
        const int error = errno;
        Remove();
        return CouldNotWrite(m_path, Cause::kWriting, m_path, error);
    }
#endif
    m_temporary.clear();
    m_placed = true;
    return {};
}

Expected<void> WriteFileSafely(const std::string& path, const uint8_t* bytes, size_t length) {
    Expected<StagedFile> staged = WriteReplacement(path, bytes, length, DefaultFileMode());
    if (!staged) {
        return Failure(staged.error());
    }
    const std::string target = staged->Path();
    const Expected<void> replaced = staged->Replace();
    if (!replaced) {
        return replaced;
    }
    return SyncFolder(FolderOf(target), target);
}

// The umask can only be read by setting it, which would race with the threads that stage files.
SafeFileBatch::SafeFileBatch() : m_newFileMode(DefaultFileMode()) {}

Expected<StagedFile> SafeFileBatch::Stage(const std::string& path, const uint8_t* bytes,
                                          size_t length) const {
    return WriteReplacement(path, bytes, length, m_newFileMode);
}

Expected<void> SafeFileBatch::Commit(std::vector<StagedFile>& files) {
    std::set<std::filesystem::path> folders;
    Expected<void> result;
    size_t committed = 0;
    for (StagedFile& file : files) {
        folders.insert(FolderOf(file.Temporary()));
        result = file.Replace();
        if (!result) {
            break;
        }
        ++committed;
    }
    for (StagedFile& file : files) {
        file.Remove();
    }
    const std::string lastPlaced = committed > 0 ? files[committed - 1].Path() : std::string();
    for (const std::filesystem::path& folder : folders) {
        const Expected<void> synced = SyncFolder(folder, lastPlaced);
        if (result && !synced) {
            result = synced;
        }
    }
    return result;
}

Expected<void> FlushFolderOf(const std::string& placedPath) {
    return SyncFolder(FolderOf(placedPath), placedPath);
}

Expected<void> SaveFirmwareToPath(FirmwareImage& firmware, const std::string& path) {
    if (IsReadOnlyFile(path)) {
        return Failure(ErrorCode::kReadOnly, path);
    }
    firmware.UpdateChecksums();
    // Once in place the file is saved, and the error says so instead of that it was not.
    return WriteFileSafely(path, firmware.m_data.get(), firmware.m_size).map_error([](Error error) {
        if (error.code == ErrorCode::kCannotWrite) {
            error.code = ErrorCode::kFirmwareNotSaved;
        }
        return error;
    });
}

}  // namespace tessel
