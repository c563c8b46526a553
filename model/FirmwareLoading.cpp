#include "FirmwareLoading.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

#include "FileBytes.h"
#include "FileKind.h"
#include "FrontEndMessages.h"

namespace tessel {

namespace {

// Closes the file however the read ends.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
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

}  // namespace

std::unique_ptr<FirmwareImage> LoadFirmwareFile(const std::string& path) {
    // Asked before opening: opening a named pipe would already wait.
    if (!IsReadableFileKind(path)) {
        throw UnreadableFirmwareFile(messages::kCouldntOpenFirmware);
    }
    FileBytes bytes;
    {
        const OpenFile file(path);
        if (file.fd() < 0) {
            throw UnreadableFirmwareFile(messages::kCouldntOpenFirmware);
        }
        bytes = ReadWholeFile(file.fd());
    }
    return std::make_unique<FirmwareImage>(std::move(bytes));
}

}  // namespace tessel
