#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace tessel::cli {

// "0x1444": a code as short as it goes, in lowercase.
inline std::string HexCode(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(value));
    return text;
}

// "0x00004400": offsets, lengths and checksums line up in a table.
inline std::string Hex32(uint32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", static_cast<unsigned>(value));
    return text;
}

}  // namespace tessel::cli
