#include "model/FirmwareLoading.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "base/FilePath.h"
#include "model/FileBytes.h"
#include "model/FileKind.h"

namespace tessel {

namespace {

#ifdef _WIN32
// Windows would read the file as text, turning CR LF pairs into LF, and would give the handle to
// the programs this one starts.
constexpr int kOpenForReading = O_RDONLY | O_BINARY | O_NOINHERIT;
#else
constexpr int kOpenForReading = O_RDONLY | O_CLOEXEC;
#endif

// Closes the file however the read ends.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : m_fd(::open(path.c_str(), kOpenForReading)) {}
    ~OpenFile() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return m_fd; }

private:
    int m_fd;
};

Error About(Error error, const std::string& path) {
    error.path = path;
    return error;
}

}  // namespace

Expected<std::unique_ptr<FirmwareImage>> LoadFirmwareFile(const std::string& path) {
    // Asked before opening: opening a named pipe would already wait.
    if (!IsReadableFileKind(path)) {
        std::error_code missing;
        [[maybe_unused]] const auto status = std::filesystem::status(FileSystemPath(path), missing);
        if (missing) {
            return Failure(ErrorCode::kFirmwareUnopenable, path, missing.message());
        }
        return Failure(ErrorCode::kFirmwareUnopenable, path, Cause::kNotRegularFile);
    }
    Expected<FileBytes> bytes;
    {
        const OpenFile file(path);
        if (file.fd() < 0) {
            return Failure(ErrorCode::kFirmwareUnopenable, path, std::strerror(errno));
        }
        bytes = ReadWholeFile(file.fd());
    }
    if (!bytes) {
        return Failure(About(bytes.error(), path));
    }
    return FirmwareImage::Load(std::move(*bytes)).map_error([&path](Error error) {
        return About(std::move(error), path);
    });
}

}  // namespace tessel
