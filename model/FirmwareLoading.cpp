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

tl::unexpected<Error> Unopenable(const std::string& path, const ReadRefusal& why) {
    return Failure(ErrorCode::kFirmwareUnopenable, path, why.cause, {}, why.reason);
}

// The firmware in the bytes read, or why there is none; either way about `name`.
Expected<std::unique_ptr<FirmwareImage>> LoadBytes(Expected<FileBytes> bytes,
                                                   const std::string& name) {
    if (!bytes) {
        return Failure(About(bytes.error(), name));
    }
    return FirmwareImage::Load(std::move(*bytes)).map_error([&name](Error error) {
        return About(std::move(error), name);
    });
}

}  // namespace

Expected<std::unique_ptr<FirmwareImage>> LoadFirmwareFile(const std::string& path) {
    // Asked before opening: opening a named pipe would already wait.
    if (!IsReadableFileKind(path)) {
        return Unopenable(path, WhyNotReadableFileKind(path));
    }
    Expected<FileBytes> bytes;
    {
        const OpenFile file(path);
        if (file.fd() < 0) {
            return Unopenable(path, WhyOpenFailed(errno));
        }
        bytes = ReadWholeFile(file.fd());
    }
    return LoadBytes(std::move(bytes), path);
}

Expected<std::unique_ptr<FirmwareImage>> LoadFirmwareStream(int fd, const std::string& name) {
    return LoadBytes(ReadStreamToEnd(fd), name);
}

}  // namespace tessel
