#include "SafeSave.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "FrontEndMessages.h"

namespace tessel {

namespace {

Result CouldNotWrite(const std::string& path, const std::string& reason) {
    return Result::Failure("Could not write " + path + "!", reason);
}

// strerror may hand several threads one buffer, and batches are staged on several at once.
std::string ErrorText(int error) {
    char buffer[256] = {};
    return ::strerror_r(error, buffer, sizeof buffer);
}

Result CouldNotWrite(const std::string& path, const std::string& what, int error) {
    return CouldNotWrite(path, what + ": " + ErrorText(error));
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

// The temporary file that is to replace `path`, written beside it and closed.
struct Replacement {
    std::string path;
    std::string temporary;
    std::filesystem::path folder;
};

// Writes `bytes` to a new temporary file beside `requestedPath` (a symbolic link resolved) with
// the target's permission bits, or `newFileMode` when there is no target yet; `flush` puts the
// bytes on disk before the file is closed. On failure nothing is left behind.
Result WriteReplacement(const std::string& requestedPath, const uint8_t* bytes, size_t length,
                        mode_t newFileMode, bool flush, Replacement& replacement) {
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
    const mode_t mode = targetExists ? (existing.st_mode & 07777) : newFileMode;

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
    if (ok && flush && ::fsync(fd) != 0) {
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
    if (!ok) {
        ::unlink(tempPath.data());
        return CouldNotWrite(path, "cannot write " + path, error);
    }
    replacement = Replacement{path, tempPath.data(), folder};
    return Result::Success();
}

Result Replace(const Replacement& replacement) {
    if (::rename(replacement.temporary.c_str(), replacement.path.c_str()) != 0) {
        const int error = errno;
        ::unlink(replacement.temporary.c_str());
        return CouldNotWrite(replacement.path, "cannot write " + replacement.path, error);
    }
    return Result::Success();
}

// Makes the renames inside `folder` durable; the new files are complete either way.
void SyncFolder(const std::filesystem::path& folder) {
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd >= 0) {
        ::fsync(folderFd);
        ::close(folderFd);
    }
}

// One call puts every file of the folder's filesystem on disk: for a batch of many small files
// that costs about what one fsync costs, where an fsync per file costs a wait for the disk each.
Result FlushFileSystem(const std::filesystem::path& folder, const std::string& firstPath) {
    const int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (folderFd < 0) {
        return CouldNotWrite(firstPath, "cannot open " + folder.string(), errno);
    }
    const bool flushed = ::syncfs(folderFd) == 0;
    const int error = errno;
    ::close(folderFd);
    if (!flushed) {
        return CouldNotWrite(firstPath, "cannot flush " + folder.string() + " to disk", error);
    }
    return Result::Success();
}

// A replaced file's blocks are freed when the last handle on it goes, and on a file system that
// discards freed blocks that is a wait of milliseconds per file, which concurrent waits share:
// 2,500 replaced files took 8.8 s one after another and 0.5 s on eight threads. So a batch holds
// every file it replaces across the renames and then lets go of them all at once.
constexpr size_t kLettingGoThreads = 8;

void LetGoConcurrently(const std::vector<int>& handles) {
    std::atomic<size_t> next{0};
    const auto letGo = [&handles, &next] {
        for (size_t i = next++; i < handles.size(); i = next++) {
            ::close(handles[i]);
        }
    };
    std::vector<std::thread> threads;
    // This thread is one of them, and does it all when no other can start.
    for (size_t i = 1; i < std::min(kLettingGoThreads, handles.size()); ++i) {
        try {
            threads.emplace_back(letGo);
        } catch (const std::system_error&) {
            break;
        }
    }
    letGo();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace

Result WriteFileSafely(const std::string& path, const uint8_t* bytes, size_t length) {
    Replacement replacement;
    Result result = WriteReplacement(path, bytes, length, DefaultFileMode(), true, replacement);
    if (!result.ok) {
        return result;
    }
    result = Replace(replacement);
    if (result.ok) {
        SyncFolder(replacement.folder);
    }
    return result;
}

// The umask can only be read by setting it, which would race with the threads that stage files.
SafeFileBatch::SafeFileBatch() : m_newFileMode(DefaultFileMode()) {}

Result SafeFileBatch::Stage(const std::string& path, const uint8_t* bytes, size_t length,
                            StagedFile& staged) const {
    Replacement replacement;
    const Result result = WriteReplacement(path, bytes, length, m_newFileMode, false, replacement);
    if (result.ok) {
        staged = StagedFile{replacement.path, replacement.temporary};
    }
    return result;
}

Result SafeFileBatch::Commit(const std::vector<StagedFile>& files, size_t& committed) {
    committed = 0;
    std::set<std::filesystem::path> folders;
    for (const StagedFile& file : files) {
        folders.insert(std::filesystem::path(file.temporary).parent_path());
    }
    for (const std::filesystem::path& folder : folders) {
        const Result flushed = FlushFileSystem(folder, files.front().path);
        if (!flushed.ok) {
            for (const StagedFile& file : files) {
                Discard(file);
            }
            return flushed;
        }
    }
    Result result = Result::Success();
    std::vector<int> replaced;
    for (const StagedFile& file : files) {
        if (result.ok) {
            const std::filesystem::path folder =
                std::filesystem::path(file.temporary).parent_path();
            // A handle that reads nothing: no permission is needed, and no pipe can block it.
            const int held = ::open(file.path.c_str(), O_PATH | O_CLOEXEC);
            if (held >= 0) {
                replaced.push_back(held);
            }
            result = Replace(Replacement{file.path, file.temporary, folder});
            committed += result.ok ? 1 : 0;
        } else {
            Discard(file);
        }
    }
    LetGoConcurrently(replaced);
    for (const std::filesystem::path& folder : folders) {
        SyncFolder(folder);
    }
    return result;
}

void SafeFileBatch::Discard(const StagedFile& file) {
    ::unlink(file.temporary.c_str());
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
