#include "pixels/FitToSize.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <new>

#include "model/FirmwareFormat.h"

namespace tessel {

namespace {

constexpr int kChannels = static_cast<int>(ArgbPixels::kBytesPerPixel);
constexpr int kAlphaChannel = 0;  // A, R, G, B

struct Region {
    float left = 0.0f;
    float top = 0.0f;
    float right = 1.0f;
    float bottom = 1.0f;
};

// stb_image_resize's default filters: Catmull-Rom when enlarging, Mitchell when reducing. Colours
// are taken from sRGB to linear light and back; alpha stays linear and, since the input is not
// flagged premultiplied, weights every colour it is mixed with.
bool Resize(const ArgbPixels& source, const Region& region, uint8_t* out, uint32_t width,
            uint32_t height, size_t outStride) {
    const int done = stbir_resize_region(
        source.bytes.get(), static_cast<int>(source.width), static_cast<int>(source.height),
        static_cast<int>(size_t{source.width} * ArgbPixels::kBytesPerPixel), out,
        static_cast<int>(width), static_cast<int>(height), static_cast<int>(outStride),
        STBIR_TYPE_UINT8, kChannels, kAlphaChannel, 0, STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP,
        STBIR_FILTER_DEFAULT, STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_SRGB, nullptr, region.left,
        region.top, region.right, region.bottom);
    return done != 0;
}

// At least one pixel, at most the whole side.
uint32_t ScaledSide(uint32_t side, double scale, uint32_t limit) {
    const double scaled = std::round(side * scale);
    return static_cast<uint32_t>(std::clamp(scaled, 1.0, static_cast<double>(limit)));
}

}  // namespace

Expected<ArgbPixels> FitToSize(const ArgbPixels& source, uint32_t width, uint32_t height,
                               FitWay way) {
    assert(source.width > 0 && source.height > 0 && source.width < 2 * format::kMaxPictureSide &&
           source.height < 2 * format::kMaxPictureSide && width <= format::kMaxPictureSide &&
           height <= format::kMaxPictureSide);
    const size_t stride = size_t{width} * ArgbPixels::kBytesPerPixel;
    ArgbPixels fitted;
    fitted.width = width;
    fitted.height = height;
    try {
        // Value-initialised: contained pictures keep transparent borders.
        fitted.bytes.reset(new uint8_t[stride * height]());
    } catch (const std::bad_alloc&) {
        return Failure(ErrorCode::kOutOfMemory);
    }
    if (width == 0 || height == 0) {
        return fitted;
    }
    const double scaleX = static_cast<double>(width) / source.width;
    const double scaleY = static_cast<double>(height) / source.height;
    bool done = false;
    switch (way) {
        case FitWay::kStretch:
            done = Resize(source, Region{}, fitted.bytes.get(), width, height, stride);
            break;
        case FitWay::kContain: {
            const double scale = std::min(scaleX, scaleY);
            const uint32_t innerWidth = ScaledSide(source.width, scale, width);
            const uint32_t innerHeight = ScaledSide(source.height, scale, height);
            const size_t left = (width - innerWidth) / 2;
            const size_t top = (height - innerHeight) / 2;
            uint8_t* corner = fitted.bytes.get() + top * stride + left * ArgbPixels::kBytesPerPixel;
            done = Resize(source, Region{}, corner, innerWidth, innerHeight, stride);
            break;
        }
        case FitWay::kCover: {
            // The part of the source that fills the picture, as fractions of each side.
            const double scale = std::max(scaleX, scaleY);
            const double shownWidth = std::min(1.0, width / scale / source.width);
            const double shownHeight = std::min(1.0, height / scale / source.height);
            const Region region{static_cast<float>((1.0 - shownWidth) / 2),
                                static_cast<float>((1.0 - shownHeight) / 2),
                                static_cast<float>((1.0 + shownWidth) / 2),
                                static_cast<float>((1.0 + shownHeight) / 2)};
            done = Resize(source, region, fitted.bytes.get(), width, height, stride);
            break;
        }
    }
    if (!done) {
        return Failure(ErrorCode::kOutOfMemory);
    }
    return fitted;
}

}  // namespace tessel
