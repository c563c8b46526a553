#pragma once

// How a theme's placements are printed for scripts: the pictures of the target one theme
// picture goes to.

#include <cstdint>
#include <string>
#include <vector>

namespace tessel::cli {

// The IDs separated by commas, or "-" for none.
inline std::string TargetList(const std::vector<uint32_t>& ids) {
    if (ids.empty()) {
        return "-";
    }
    std::string list;
    for (const uint32_t id : ids) {
        if (!list.empty()) {
            list += ',';
        }
        list += std::to_string(id);
    }
    return list;
}

}  // namespace tessel::cli
