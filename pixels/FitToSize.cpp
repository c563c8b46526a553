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

// The part of the source to sample, as fractions of its sides from 0 to 1; the defaults take all
// of it.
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

// Only the horizontal pass of stb_image_resize, as it enlarges, asserts that no weight between
// the first and the last it keeps is zero, and Catmull-Rom's weight is zero one pixel from its
// centre. A cover that crops the width starts inside the source, so a column's centre can land
// within a rounding error of a source column's centre; below source coordinate 2, floats are fine
// enough for that error to round the weight of the column beyond to exactly zero, and the
// program aborts. From 2 on, a coordinate is a multiple of 2^-22, and no weight that far from
// the zero rounds to it. So such a cover reads the source with two copies of its first column
// before it, which are what the edge clamping reads there anyway: the same picture, every
// coordinate 2 or more. Without a crop across (stretch, contain, a cover that crops the height)
// the scaling starts at the source's edge, and a centre that lands on a source centre below 2 is
// computed exactly, for every size that can be fitted.
constexpr uint32_t kColumnsBeforeCrop = 2;

// `source` with `columns` copies of its first column before it.
Expected<ArgbPixels> WithColumnsBefore(const ArgbPixels& source, uint32_t columns) {
    constexpr size_t kPixel = ArgbPixels::kBytesPerPixel;
    ArgbPixels wider;
    wider.width = source.width + columns;
    wider.height = source.height;
    try {
        wider.bytes.reset(new uint8_t[size_t{wider.width} * wider.height * kPixel]);
    } catch (const std::bad_alloc&) {
        return Failure(ErrorCode::kOutOfMemory);
    }
    for (uint32_t y = 0; y < source.height; ++y) {
        const uint8_t* from = source.Row(y);
        uint8_t* to = wider.bytes.get() + size_t{y} * wider.width * kPixel;
        for (uint32_t x = 0; x < columns; ++x) {
            std::memcpy(to + x * kPixel, from, kPixel);
        }
        std::memcpy(to + columns * kPixel, from, size_t{source.width} * kPixel);
    }
    return wider;
}

// At least one pixel, at most the whole side.
uint32_t ScaledSide(uint32_t side, double scale, uint32_t limit) {
    // Scaling 1000 x 1 into 10 x 10 gives a height of 0.01, which rounds to 0 and is lifted to 1.
    // `limit` must be at least 1, because clamp needs its lower bound not to exceed the upper.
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
            Region region{static_cast<float>((1.0 - shownWidth) / 2),
                          static_cast<float>((1.0 - shownHeight) / 2),
                          static_cast<float>((1.0 + shownWidth) / 2),
                          static_cast<float>((1.0 + shownHeight) / 2)};
            if (shownWidth == 1.0 || scale <= 1.0) {
                done = Resize(source, region, fitted.bytes.get(), width, height, stride);
                break;
            }
            const Expected<ArgbPixels> wider = WithColumnsBefore(source, kColumnsBeforeCrop);
            if (!wider) {
                return Failure(wider.error());
            }
            // The same columns, as fractions of the wider source.
            const double shownLeft = kColumnsBeforeCrop + (1.0 - shownWidth) / 2 * source.width;
            const double shownRight = kColumnsBeforeCrop + (1.0 + shownWidth) / 2 * source.width;
            region.left = static_cast<float>(shownLeft / wider->width);
            region.right = static_cast<float>(shownRight / wider->width);
            done = Resize(*wider, region, fitted.bytes.get(), width, height, stride);
            break;
        }
    }
    if (!done) {
        return Failure(ErrorCode::kOutOfMemory);
    }
    return fitted;
}

}  // namespace tessel
