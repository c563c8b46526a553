/*
 * Maps between a picture ID and the name of its PNG file. Writing a name is strict:
 * PictureFileName gives plain decimal digits. Reading is looser, so several spellings such as
 * "pic7" and "pic007" lead to one ID. PictureIdFromName keeps no state and reports a name without
 * a usable ID as nullopt, not as an error.
 */
#include "png/PictureName.h"

#include <limits>

namespace tessel {

namespace {

constexpr char kIdMarker = 'c';

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool EndsInSeparator(const std::string& folder) {
#ifdef _WIN32
    // Needs a non-empty folder, which PathInFolder checks first. After "C:" a slash would turn the
    // drive's current folder into its root.
    return folder.back() == '/' || folder.back() == '\\' || folder.back() == ':';
#else
    return folder.back() == '/';
#endif
}

}  // namespace

std::string PathInFolder(const std::string& folder, const std::string& name) {
    if (folder.empty()) {
        return name;
    }
    return EndsInSeparator(folder) ? folder + name : folder + '/' + name;
}

bool IsPictureFileName(const std::string& fileName) {
    const std::string prefix = kPictureFilePrefix;
    const std::string extension = kPictureFileExtension;
    // The shortest match is "pic.png", 7 characters with nothing between.
    return fileName.size() >= prefix.size() + extension.size() &&
           fileName.compare(0, prefix.size(), prefix) == 0 && EndsWith(fileName, extension);
}

std::optional<uint32_t> PictureIdFromName(const std::string& name) {
    const size_t marker = name.find(kIdMarker);
    if (marker == std::string::npos) {
        return std::nullopt;
    }
    const std::string number = name.substr(marker + 1);
    size_t pos = 0;
    while (pos < number.size() && IsBlank(number[pos])) {
        ++pos;
    }
    bool negative = false;
    if (pos < number.size() && (number[pos] == '+' || number[pos] == '-')) {
        negative = number[pos] == '-';
        ++pos;
    }
    const size_t firstDigit = pos;
    uint64_t magnitude = 0;
    for (; pos < number.size() && IsDigit(number[pos]); ++pos) {
        magnitude = magnitude * 10 + static_cast<uint64_t>(number[pos] - '0');
        // Tested after each digit, so the 64-bit value never grows past ten times the 32-bit
        // maximum plus 9 and cannot wrap, however long the name.
        if (magnitude > std::numeric_limits<uint32_t>::max()) {
            return std::nullopt;
        }
    }
    if (pos == firstDigit || pos != number.size()) {
        return std::nullopt;
    }
    const auto value = static_cast<uint32_t>(magnitude);
    // Unsigned subtraction wraps: "pic-1" gives 4294967295.
    return negative ? static_cast<uint32_t>(0u - value) : value;
}

std::string PictureFileName(uint32_t id) {
    return kPictureFilePrefix + std::to_string(id) + kPictureFileExtension;
}

}  // namespace tessel
