#include "app/Zoom.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 6> kZoomSteps = {1, 2, 3, 4, 6, 8};
constexpr std::array<int, 5> kShrinkSteps = {2, 3, 4, 6, 8};

}  // namespace

Scale FittedScale(const wxSize& area, const wxSize& picture) {
    if (area.GetWidth() <= 0 || area.GetHeight() <= 0 || picture.GetWidth() <= 0 ||
        picture.GetHeight() <= 0) {
        return Scale{};
    }
    const int zoom =
        std::min(area.GetWidth() / picture.GetWidth(), area.GetHeight() / picture.GetHeight());
    if (zoom >= 1) {
        return Scale{zoom, 1};
    }
    const int shrinkAcross = (picture.GetWidth() + area.GetWidth() - 1) / area.GetWidth();
    const int shrinkDown = (picture.GetHeight() + area.GetHeight() - 1) / area.GetHeight();
    return Scale{1, std::max(shrinkAcross, shrinkDown)};
}

Scale ShownScale(const ZoomChoice& choice, const wxSize& area, const wxSize& picture) {
    return choice.fit ? FittedScale(area, picture) : choice.chosen;
}

Scale ZoomedIn(const Scale& scale) {
    if (scale.shrink > 1) {
        const auto larger = std::find_if(kShrinkSteps.rbegin(), kShrinkSteps.rend(),
                                         [&scale](int shrink) { return shrink < scale.shrink; });
        return Scale{1, larger != kShrinkSteps.rend() ? *larger : 1};
    }
    const auto larger = std::upper_bound(kZoomSteps.begin(), kZoomSteps.end(), scale.zoom);
    return Scale{larger != kZoomSteps.end() ? *larger : std::max(scale.zoom, kZoomSteps.back()), 1};
}

Scale ZoomedOut(const Scale& scale) {
    if (scale.shrink > 1) {
        const auto smaller =
            std::upper_bound(kShrinkSteps.begin(), kShrinkSteps.end(), scale.shrink);
        return Scale{1, smaller != kShrinkSteps.end() ? *smaller : scale.shrink};
    }
    const auto atLeast = std::lower_bound(kZoomSteps.begin(), kZoomSteps.end(), scale.zoom);
    return Scale{atLeast != kZoomSteps.begin() ? *(atLeast - 1) : kZoomSteps.front(), 1};
}
