#include "FileKind.h"

#include <filesystem>
#include <system_error>

namespace tessel {

bool IsReadableFileKind(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    return !error &&
           (std::filesystem::is_regular_file(status) || std::filesystem::is_block_file(status));
}

}  // namespace tessel
