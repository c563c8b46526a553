#pragma once

// How 8-bit channels narrow to the few bits a picture stores. `classic` is the encoding the
// program has always written and stays the default everywhere: stored files, scripts and the
// window's load commands rely on it byte for byte. The others are chosen by the user.

#include <cstddef>
#include <optional>
#include <string_view>

#include "pixels/NamedChoice.h"

namespace tessel {

enum class DitherMode {
    // A 4 x 4 ordered dither whose offsets all lift, so that colours drift brighter.
    kClassic,
    // The same pattern centred on the stored steps: colours a picture stores exactly come back
    // unchanged, and the average tone is kept.
    kOrdered,
    // Serpentine error diffusion, for photographs; no error spreads from invisible pixels.
    kDiffusion,
    // Each channel to its nearest stored step, for flat artwork.
    kNearest,
};

inline constexpr DitherMode kDitherModes[] = {DitherMode::kClassic, DitherMode::kOrdered,
                                              DitherMode::kDiffusion, DitherMode::kNearest};
inline constexpr size_t kDitherModeCount = sizeof(kDitherModes) / sizeof(kDitherModes[0]);

// The word a user types for the mode: "classic", "ordered", "diffusion", "nearest".
constexpr const char* DitherModeName(DitherMode mode) {
    constexpr const char* kNames[kDitherModeCount] = {"classic", "ordered", "diffusion", "nearest"};
    return kNames[static_cast<size_t>(mode)];
}

inline std::optional<DitherMode> DitherModeNamed(std::string_view name) {
    return ChoiceNamed(kDitherModes, DitherModeName, name);
}

}  // namespace tessel
