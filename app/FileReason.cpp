#include "app/FileReason.h"

#include <fcntl.h>
#include <unistd.h>
#ifdef _WIN32
#include <io.h>
#endif

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/CorePath.h"
#include "base/FilePath.h"

namespace {

// The C library's messages are in the locale's encoding, hence wxConvLibc.
wxString ReasonText(std::errc code) {
    return wxString(std::make_error_code(code).message().c_str(), wxConvLibc);
}

}  // namespace

wxString UnreadableReason(const wxString& path) {
    const std::string file = CorePath(path);
    std::error_code error;
    const std::filesystem::file_status status =
        std::filesystem::status(tessel::FileSystemPath(file), error);
    if (error) {
        return wxString(error.message().c_str(), wxConvLibc);
    }
    if (std::filesystem::is_directory(status)) {
        return ReasonText(std::errc::is_a_directory);
    }
    // A named pipe or a socket: reading one would wait for a writer, so it is never opened.
    if (!std::filesystem::is_regular_file(status) && !std::filesystem::is_block_file(status)) {
        return ReasonText(std::errc::not_supported);
    }
#ifdef _WIN32
    // The name in UTF-16, whatever the code page; no child is started while it is open.
    const int descriptor = ::_wopen(tessel::FileSystemPath(file).c_str(), _O_RDONLY | _O_BINARY);
#else
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
#endif
    if (descriptor < 0) {
        return ReasonText(static_cast<std::errc>(errno));
    }
    ::close(descriptor);
    return wxString();
}
