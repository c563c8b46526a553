#pragma once

// Scaling a picture of another size to the size of the picture it replaces, for a user who asks
// for it; without that choice a PNG of the wrong size is refused.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/Expected.h"
#include "pixels/ArgbPixels.h"
#include "pixels/NamedChoice.h"

namespace tessel {

enum class FitWay {
    // Each side to the picture's, the proportions given up.
    kStretch,
    // Whole, at its proportions, centred on transparent borders.
    kContain,
    // Filling the picture at its proportions, the overhang cropped evenly on both sides.
    kCover,
};

// The largest side of a PNG that can be fitted to a picture; a picture itself is at most 1024.
inline constexpr uint32_t kMaxFitSide = 16384;

inline constexpr FitWay kFitWays[] = {FitWay::kStretch, FitWay::kContain, FitWay::kCover};
inline constexpr size_t kFitWayCount = sizeof(kFitWays) / sizeof(kFitWays[0]);

// The word a user types for the way: "stretch", "contain", "cover".
constexpr const char* FitWayName(FitWay way) {
    constexpr const char* kNames[kFitWayCount] = {"stretch", "contain", "cover"};
    return kNames[static_cast<size_t>(way)];
}

inline std::optional<FitWay> FitWayNamed(std::string_view name) {
    return ChoiceNamed(kFitWays, FitWayName, name);
}

// `source`, of sides below twice the largest picture side (a larger PNG is shrunk by whole steps
// as it is decoded), scaled to `width` x `height`, both at most the largest picture side, as
// `way` says.
// The scaling is done in linear light with alpha premultiplied, so that a transparent edge
// does not bleed dark into what it borders. Fails only when memory runs out (kOutOfMemory).
Expected<ArgbPixels> FitToSize(const ArgbPixels& source, uint32_t width, uint32_t height,
                               FitWay way);

}  // namespace tessel
