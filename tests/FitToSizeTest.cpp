#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>

#include "pixels/FitToSize.h"

namespace tessel {
namespace {

using Colour = std::array<uint8_t, 4>;  // A, R, G, B
constexpr Colour kGreen{255, 0, 255, 0};
constexpr Colour kRed{255, 255, 0, 0};
constexpr Colour kBlue{255, 0, 0, 255};
constexpr Colour kWhite{255, 255, 255, 255};
constexpr Colour kClear{0, 0, 0, 0};

template <typename ColourAt>
ArgbPixels Picture(uint32_t width, uint32_t height, ColourAt colourAt) {
    return ArgbPixels::Drawn(width, height, [&colourAt](uint32_t x, uint32_t y) {
        const Colour c = colourAt(x, y);
        return Argb8{c[0], c[1], c[2], c[3]};
    });
}

Colour At(const ArgbPixels& pixels, uint32_t x, uint32_t y) {
    Colour colour;
    std::memcpy(colour.data(), pixels.Row(y) + size_t{x} * 4, 4);
    return colour;
}

bool Near(const Colour& a, const Colour& b, int tolerance) {
    for (size_t i = 0; i < 4; ++i) {
        if (std::abs(int{a[i]} - int{b[i]}) > tolerance) {
            return false;
        }
    }
    return true;
}

// 8 x 4: a green column at either side, red then blue between them.
ArgbPixels Bands() {
    return Picture(8, 4, [](uint32_t x, uint32_t) {
        return x == 0 || x == 7 ? kGreen : x < 4 ? kRed : kBlue;
    });
}

// Each way on a wide picture into a square one: stretched, it keeps every band; contained, it
// fills the width between transparent bands above and below; covering, it fills the square and
// the green sides are cropped away.
TEST(FitToSize, EachWayOnANonSquarePicture) {
    const struct {
        FitWay way;
        // Row 0 and the middle row, column by column, as colours within a tolerance; empty for a
        // column the filter mixes.
        std::array<const Colour*, 12> top;
        std::array<const Colour*, 12> middle;
    } cases[] = {
        {FitWay::kStretch,
         {&kGreen, nullptr, nullptr, &kRed, &kRed, nullptr, nullptr, &kBlue, &kBlue, nullptr,
          nullptr, &kGreen},
         {&kGreen, nullptr, nullptr, &kRed, &kRed, nullptr, nullptr, &kBlue, &kBlue, nullptr,
          nullptr, &kGreen}},
        {FitWay::kContain,
         {&kClear, &kClear, &kClear, &kClear, &kClear, &kClear, &kClear, &kClear, &kClear, &kClear,
          &kClear, &kClear},
         {&kGreen, nullptr, nullptr, &kRed, &kRed, nullptr, nullptr, &kBlue, &kBlue, nullptr,
          nullptr, &kGreen}},
        {FitWay::kCover,
         {&kRed, &kRed, &kRed, &kRed, nullptr, nullptr, nullptr, nullptr, &kBlue, &kBlue, &kBlue,
          &kBlue},
         {&kRed, &kRed, &kRed, &kRed, nullptr, nullptr, nullptr, nullptr, &kBlue, &kBlue, &kBlue,
          &kBlue}},
    };
    for (const auto& c : cases) {
        Expected<ArgbPixels> fit = FitToSize(Bands(), 12, 12, c.way);
        ASSERT_TRUE(fit);
        const ArgbPixels fitted = std::move(*fit);
        ASSERT_EQ(fitted.width, 12u);
        ASSERT_EQ(fitted.height, 12u);
        for (uint32_t x = 0; x < 12; ++x) {
            const std::string what =
                std::string(FitWayName(c.way)) + " column " + std::to_string(x);
            if (c.top[x] != nullptr) {
                EXPECT_TRUE(Near(At(fitted, x, 0), *c.top[x], 8)) << what << ", top";
            }
            if (c.middle[x] != nullptr) {
                EXPECT_TRUE(Near(At(fitted, x, 6), *c.middle[x], 8)) << what << ", middle";
            }
            if (c.way == FitWay::kCover) {
                for (uint32_t y = 0; y < 12; ++y) {
                    EXPECT_LT(At(fitted, x, y)[2], 128) << what << " shows green at row " << y;
                }
            }
        }
        if (c.way == FitWay::kContain) {
            // 8 x 4 at three times its size is 12 x 6, centred: rows 3 to 8.
            for (uint32_t y = 0; y < 12; ++y) {
                const bool inside = y >= 3 && y < 9;
                EXPECT_EQ(At(fitted, 0, y)[0], inside ? 255 : 0) << "contain, row " << y;
            }
        }
    }
}

// Contained, an opaque picture covers exactly the rectangle its scaled sides round to, centred
// with the odd pixel of a margin below or to the right, and never less than a pixel on a side.
TEST(FitToSize, AContainedPictureCoversItsRoundedRectangleCentred) {
    const struct {
        uint32_t sourceWidth, sourceHeight, width, height;
        uint32_t left, top, innerWidth, innerHeight;
    } cases[] = {
        {8, 4, 12, 12, 0, 3, 12, 6},  // the width sets the scale
        {4, 8, 12, 12, 3, 0, 6, 12},  // the height does
        {4, 4, 8, 8, 0, 0, 8, 8},     // both
        {4, 2, 7, 7, 0, 1, 7, 4},     // 3.5 rounds up to 4; the margin of 3 splits 1 above, 2 below
        {2, 1, 5, 5, 0, 1, 5, 3},     // 2.5 rounds up to 3
        {3, 2, 4, 4, 0, 0, 4, 3},     // 2.67 rounds to 3, the margin of 1 goes below
        {100, 1, 10, 10, 0, 4, 10, 1},  // 0.1 would round to no row at all
        {1, 100, 10, 10, 4, 0, 1, 10},  // and to no column
    };
    for (const auto& c : cases) {
        const ArgbPixels source =
            Picture(c.sourceWidth, c.sourceHeight, [](uint32_t, uint32_t) { return kWhite; });
        Expected<ArgbPixels> fit = FitToSize(source, c.width, c.height, FitWay::kContain);
        ASSERT_TRUE(fit);
        for (uint32_t y = 0; y < c.height; ++y) {
            for (uint32_t x = 0; x < c.width; ++x) {
                const bool inside = x >= c.left && x < c.left + c.innerWidth && y >= c.top &&
                                    y < c.top + c.innerHeight;
                ASSERT_EQ(At(*fit, x, y)[0], inside ? 255 : 0)
                    << c.sourceWidth << " x " << c.sourceHeight << " into " << c.width << " x "
                    << c.height << " at " << x << ", " << y;
            }
        }
    }
}

// Stretched, each side is scaled on its own: a tall picture of red, blue and red thirds fills a
// wide one with the same thirds, the blue one across its middle columns.
TEST(FitToSize, AStretchedPictureFillsEverySideOnItsOwn) {
    const ArgbPixels source =
        Picture(3, 12, [](uint32_t x, uint32_t) { return x == 1 ? kBlue : kRed; });
    Expected<ArgbPixels> fit = FitToSize(source, 12, 2, FitWay::kStretch);
    ASSERT_TRUE(fit);
    for (uint32_t y = 0; y < 2; ++y) {
        for (const uint32_t x : {0u, 11u}) {
            EXPECT_TRUE(Near(At(*fit, x, y), kRed, 16)) << x << ", " << y;
        }
        for (const uint32_t x : {5u, 6u}) {
            const Colour middle = At(*fit, x, y);
            EXPECT_GT(middle[3], 2 * middle[1]) << x << ", " << y << " is not blue";
        }
    }
}

// Covering, the middle of the longer side is shown and the picture filled to every edge.
TEST(FitToSize, ACoveringPictureShowsTheMiddleOfItsLongerSide) {
    // Columns 0 to 5 red, 6 to 11 blue, 2 rows: into 2 x 2 only the middle 2 columns are shown,
    // one of each colour; any other crop shows one colour only.
    const ArgbPixels source =
        Picture(12, 2, [](uint32_t x, uint32_t) { return x < 6 ? kRed : kBlue; });
    Expected<ArgbPixels> fit = FitToSize(source, 2, 2, FitWay::kCover);
    ASSERT_TRUE(fit);
    for (uint32_t y = 0; y < 2; ++y) {
        EXPECT_TRUE(Near(At(*fit, 0, y), kRed, 8)) << "row " << y;
        EXPECT_TRUE(Near(At(*fit, 1, y), kBlue, 8)) << "row " << y;
    }
}

// White on a fully transparent black border, scaled up and down each way: wherever the result
// shows anything, it shows white, as it would over any background; unpremultiplied, the
// invisible black would darken the edge.
TEST(FitToSize, ATransparentEdgeDoesNotBleedDark) {
    const ArgbPixels source = Picture(10, 6, [](uint32_t x, uint32_t y) {
        return x == 0 || y == 0 || x == 9 || y == 5 ? kClear : kWhite;
    });
    for (const FitWay way : kFitWays) {
        for (const auto& [width, height] : {std::pair{23u, 17u}, std::pair{7u, 5u}}) {
            Expected<ArgbPixels> fit = FitToSize(source, width, height, way);
            ASSERT_TRUE(fit);
            const ArgbPixels fitted = std::move(*fit);
            bool anyTranslucent = false;
            for (uint32_t y = 0; y < height; ++y) {
                for (uint32_t x = 0; x < width; ++x) {
                    const Colour pixel = At(fitted, x, y);
                    anyTranslucent = anyTranslucent || (pixel[0] > 0 && pixel[0] < 255);
                    if (pixel[0] >= 16) {
                        EXPECT_TRUE(Near(pixel, {pixel[0], 255, 255, 255}, 6))
                            << FitWayName(way) << " " << width << " x " << height << " at " << x
                            << ", " << y << ": " << int{pixel[1]};
                    }
                }
            }
            EXPECT_TRUE(anyTranslucent) << FitWayName(way) << " " << width << " x " << height;
            EXPECT_EQ(At(fitted, width / 2, height / 2), kWhite) << FitWayName(way);
        }
    }
}

// Every small picture into every small size, each way. Scaling up a cropped width once made the
// scaler abort on a weight that float rounding had made zero (a 3 x 1 picture covering 5 x 3);
// a fault of that kind shows at a few sizes only, so every size is tried.
TEST(FitToSize, EverySmallSizeIntoEverySmallSizeFits) {
    for (uint32_t sourceWidth = 1; sourceWidth <= 12; ++sourceWidth) {
        for (uint32_t sourceHeight = 1; sourceHeight <= 12; ++sourceHeight) {
            const ArgbPixels source =
                Picture(sourceWidth, sourceHeight, [](uint32_t, uint32_t) { return kRed; });
            for (uint32_t width = 1; width <= 24; ++width) {
                for (uint32_t height = 1; height <= 24; ++height) {
                    for (FitWay way : kFitWays) {
                        const Expected<ArgbPixels> fit = FitToSize(source, width, height, way);
                        ASSERT_TRUE(fit) << sourceWidth << " x " << sourceHeight << " into "
                                         << width << " x " << height << " " << FitWayName(way);
                        // Contain leaves transparent borders; the other two fill the picture.
                        if (way == FitWay::kContain) {
                            continue;
                        }
                        ASSERT_TRUE(Near(At(*fit, width - 1, height - 1), kRed, 1))
                            << sourceWidth << " x " << sourceHeight << " into " << width << " x "
                            << height << " " << FitWayName(way);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tessel
