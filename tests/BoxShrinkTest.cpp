// Shrinking by whole factors as rows arrive: blocks averaged in linear light, each colour weighted
// by its alpha, edge blocks over the pixels they have, and the same picture whether the rows come
// in order or in the passes of an interlaced PNG.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "pixels/BoxShrink.h"

namespace tessel {
namespace {

using Pixel = std::array<uint8_t, 4>;  // A, R, G, B

// `rows` of pixels added in order and shrunk by `factor`.
ArgbPixels Shrunk(const std::vector<std::vector<Pixel>>& rows, uint32_t factor) {
    Expected<BoxShrink> shrink = BoxShrink::Start(static_cast<uint32_t>(rows[0].size()),
                                                  static_cast<uint32_t>(rows.size()), factor, true);
    EXPECT_TRUE(shrink.has_value());
    for (uint32_t y = 0; y < rows.size(); ++y) {
        shrink->Add(y, 0, 1, rows[y][0].data(), static_cast<uint32_t>(rows[y].size()));
    }
    return shrink->Finish();
}

Pixel At(const ArgbPixels& pixels, uint32_t x, uint32_t y) {
    const uint8_t* pixel = pixels.Row(y) + x * ArgbPixels::kBytesPerPixel;
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

TEST(BoxShrink, ABlockOfOneColourKeepsItExactly) {
    for (int value = 0; value < 256; ++value) {
        const uint8_t v = static_cast<uint8_t>(value);
        const Pixel pixel{255, v, static_cast<uint8_t>(255 - v), v};
        const ArgbPixels shrunk = Shrunk({{pixel, pixel}, {pixel, pixel}}, 2);
        ASSERT_EQ(At(shrunk, 0, 0), pixel) << value;
    }
}

TEST(BoxShrink, BlocksAreAveragedInLinearLightWeightedByAlpha) {
    const Pixel black{255, 0, 0, 0};
    const Pixel white{255, 255, 255, 255};
    const Pixel red{255, 255, 0, 0};
    const Pixel clearGreen{0, 0, 255, 0};
    const ArgbPixels shrunk =
        Shrunk({{black, white, red, clearGreen}, {white, black, red, clearGreen}}, 2);
    ASSERT_EQ(shrunk.width, 2u);
    ASSERT_EQ(shrunk.height, 1u);
    // Half the light of white is 188 in sRGB, not the 128 of averaging the encoded values.
    EXPECT_EQ(At(shrunk, 0, 0), (Pixel{255, 188, 188, 188}));
    // A transparent pixel lends no colour, only its transparency.
    EXPECT_EQ(At(shrunk, 1, 0), (Pixel{128, 255, 0, 0}));
}

TEST(BoxShrink, BlocksAtTheEdgesAverageThePixelsTheyHave) {
    const Pixel a{255, 10, 20, 30};
    const Pixel b{255, 200, 100, 50};
    // 5 x 3 by 2: 3 x 2 blocks; the last column and the last row are one pixel deep.
    const std::vector<std::vector<Pixel>> rows = {
        {a, a, a, a, b}, {a, a, a, a, b}, {b, b, b, b, a}};
    const ArgbPixels shrunk = Shrunk(rows, 2);
    ASSERT_EQ(shrunk.width, 3u);
    ASSERT_EQ(shrunk.height, 2u);
    EXPECT_EQ(At(shrunk, 2, 0), b);
    EXPECT_EQ(At(shrunk, 0, 1), b);
    EXPECT_EQ(At(shrunk, 2, 1), a);
    EXPECT_EQ(At(shrunk, 1, 0), a);
}

// Pixels handed over as Adam7's passes do, each pass a coarser grid of the picture, sum to the same
// picture as whole rows from the top down.
TEST(BoxShrink, PassesOfAnInterlacedPictureGiveWhatItsRowsGive) {
    constexpr uint32_t kWidth = 37;
    constexpr uint32_t kHeight = 23;
    std::vector<std::vector<Pixel>> rows(kHeight, std::vector<Pixel>(kWidth));
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            rows[y][x] = {static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(x * 13),
                          static_cast<uint8_t>(y * 11), static_cast<uint8_t>(x ^ y)};
        }
    }
    for (const uint32_t factor : {2u, 3u, 16u}) {
        SCOPED_TRACE(factor);
        const ArgbPixels inOrder = Shrunk(rows, factor);
        Expected<BoxShrink> passes = BoxShrink::Start(kWidth, kHeight, factor, false);
        ASSERT_TRUE(passes.has_value());
        // Adam7: where each pass starts and how far apart its pixels are, across and down.
        const uint32_t start[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
        const uint32_t apart[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
        for (int pass = 0; pass < 7; ++pass) {
            for (uint32_t y = start[pass][1]; y < kHeight; y += apart[pass][1]) {
                std::vector<Pixel> picked;
                for (uint32_t x = start[pass][0]; x < kWidth; x += apart[pass][0]) {
                    picked.push_back(rows[y][x]);
                }
                passes->Add(y, start[pass][0], apart[pass][0], picked[0].data(),
                            static_cast<uint32_t>(picked.size()));
            }
        }
        const ArgbPixels interlaced = passes->Finish();
        ASSERT_EQ(interlaced.width, inOrder.width);
        ASSERT_EQ(interlaced.height, inOrder.height);
        for (uint32_t y = 0; y < inOrder.height; ++y) {
            for (uint32_t x = 0; x < inOrder.width; ++x) {
                ASSERT_EQ(At(interlaced, x, y), At(inOrder, x, y)) << x << ", " << y;
            }
        }
    }
}

}  // namespace
}  // namespace tessel
