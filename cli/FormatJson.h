#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "pixels/PictureFormat.h"

namespace tessel::cli {

// "ARGB4444", "RGB565", or null for a format whose pixel layout is not known.
inline nlohmann::ordered_json FormatNameJson(uint32_t formatCode) {
    const char* name = FormatName(formatCode);
    return name != nullptr ? nlohmann::ordered_json(name) : nlohmann::ordered_json(nullptr);
}

}  // namespace tessel::cli
