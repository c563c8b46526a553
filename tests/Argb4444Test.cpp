#include <gtest/gtest.h>

#include <array>

#include "pixels/Argb4444.h"
#include "pixels/PictureDecoding.h"
#include "pixels/Rgb565.h"
#include "tests/ModelTestSupport.h"

namespace tessel {
namespace {

TEST(Argb4444, DecodesEachNibbleToSeventeenTimesItsValue) {
    for (unsigned v = 0; v < 16; ++v) {
        const Argb8 c = DecodeArgb4444(static_cast<ARGB4444>(v << 12 | v << 8 | v << 4 | v));
        EXPECT_EQ(c.alpha, v * 17);
        EXPECT_EQ(c.red, v * 17);
        EXPECT_EQ(c.green, v * 17);
        EXPECT_EQ(c.blue, v * 17);
    }
    const struct {
        ARGB4444 word;
        uint8_t a, r, g, b;
    } words[] = {
        {0x0000, 0, 0, 0, 0},     {0xFFFF, 255, 255, 255, 255}, {0xF840, 255, 136, 68, 0},
        {0x1234, 17, 34, 51, 68}, {0x8F0A, 136, 255, 0, 170},
    };
    for (const auto& w : words) {
        const Argb8 c = DecodeArgb4444(w.word);
        EXPECT_EQ((std::array<int, 4>{c.alpha, c.red, c.green, c.blue}),
                  (std::array<int, 4>{w.a, w.r, w.g, w.b}))
            << std::hex << w.word;
    }
}

TEST(Argb4444, EncodesWithTheOrderedDither) {
    const struct {
        uint8_t a, r, g, b;
        uint32_t y, x;
        ARGB4444 word;
    } cases[] = {
        {255, 255, 255, 255, 3, 1, 0xFFFF},
        {0, 0, 0, 0, 0, 3, 0x0000},
        {255, 120, 250, 15, 0, 0, 0xF7F0},
        {255, 120, 250, 15, 0, 3, 0xF8F1},
        {255, 200, 100, 50, 2, 3, 0xFC63},
        {128, 128, 128, 128, 1, 1, 0x8888},
        {255, 7, 8, 9, 0, 3, 0xF011},
        // Orientation: the table runs down the columns.
        {0, 10, 0, 0, 0, 1, 0x0100},
        {0, 10, 0, 0, 1, 0, 0x0000},
        {0, 8, 0, 0, 0, 0, 0x0000},
        {0, 8, 0, 0, 0, 3, 0x0100},
        // Alpha is dithered like the colours.
        {232, 0, 0, 0, 0, 3, 0xF000},
        {232, 0, 0, 0, 0, 0, 0xE000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeArgb4444(c.a, c.r, c.g, c.b, c.y, c.x), c.word)
            << "at row " << c.y << " column " << c.x;
    }
}

TEST(Argb4444, DitherPatternRepeatsEveryFourAndExtremesNeverMove) {
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 4; ++x) {
            const ARGB4444 word = EncodeArgb4444(90, 140, 33, 201, y, x);
            EXPECT_EQ(EncodeArgb4444(90, 140, 33, 201, y + 4, x), word);
            EXPECT_EQ(EncodeArgb4444(90, 140, 33, 201, y, x + 4), word);
            EXPECT_EQ(EncodeArgb4444(0, 7, 0, 7, y, x), 0x0000);
            EXPECT_EQ(EncodeArgb4444(255, 248, 255, 250, y, x), 0xFFFF);
            // 238 is the decoding of 14. In a pixel the word stores exactly it stays 14
            // everywhere; beside a channel the word cannot store, it is lifted with the pixel and
            // survives only where the offset is 0 or 1.
            EXPECT_EQ(EncodeArgb4444(238, 0, 0, 0, y, x) >> 12, 14);
            const bool smallOffset = DitherTable[y + 4 * x] / 2 <= 1;
            EXPECT_EQ(EncodeArgb4444(238, 0, 0, 1, y, x) >> 12, smallOffset ? 14 : 15);
        }
    }
}

TEST(Rgb565, DecodesByRepeatingEachChannelsHighBitsAndIsOpaque) {
    const struct {
        RGB565 word;
        uint8_t r, g, b;
    } words[] = {
        {0x0000, 0, 0, 0},     {0xFFFF, 255, 255, 255}, {0xF800, 255, 0, 0}, {0x07E0, 0, 255, 0},
        {0x001F, 0, 0, 255},   {0x8410, 132, 130, 132}, {0x0821, 8, 4, 8},   {0x7FC1, 123, 251, 8},
        {0x1234, 16, 69, 165}, {0x7BEF, 123, 125, 123},
    };
    for (const auto& w : words) {
        const Argb8 c = DecodeRgb565(w.word);
        EXPECT_EQ((std::array<int, 4>{c.alpha, c.red, c.green, c.blue}),
                  (std::array<int, 4>{255, w.r, w.g, w.b}))
            << std::hex << w.word;
    }
    // Every step of a channel, alone in the word: the top step widens to 255, none wraps.
    for (unsigned v = 0; v < 32; ++v) {
        EXPECT_EQ(DecodeRgb565(static_cast<RGB565>(v << 11)).red, v * 8 + v / 4) << v;
        EXPECT_EQ(DecodeRgb565(static_cast<RGB565>(v)).blue, v * 8 + v / 4) << v;
    }
    for (unsigned v = 0; v < 64; ++v) {
        EXPECT_EQ(DecodeRgb565(static_cast<RGB565>(v << 5)).green, v * 4 + v / 16) << v;
    }
}

// Offsets by row and column: red and blue a quarter of the threshold, green an eighth.
//              x = 0  1  2  3          x = 0  1  2  3
//   red, blue  y 0: 0  3  1  4   green  y 0: 0  1  0  2
//              y 1: 2  1  3  2          y 1: 1  0  1  1
//              y 2: 0  3  0  3          y 2: 0  1  0  1
//              y 3: 2  1  2  1          y 3: 1  0  1  0
TEST(Rgb565, EncodesWithTheOrderedDitherAtHalfOfEachChannelsStep) {
    const struct {
        uint8_t r, g, b;
        uint32_t y, x;
        RGB565 word;
    } cases[] = {
        {255, 255, 255, 3, 1, 0xFFFF},
        {0, 0, 0, 0, 3, 0x0000},
        {120, 250, 15, 0, 0, 0x7FC1},
        {120, 250, 15, 0, 3, 0x7FE2},
        {200, 100, 50, 2, 3, 0xCB26},
        {128, 128, 128, 1, 1, 0x8410},
        // The largest offsets lift the smallest values to the first step; no offset does not.
        {4, 2, 4, 0, 3, 0x0821},
        {4, 2, 4, 0, 0, 0x0000},
        // Orientation: the table runs down the columns. (0, 1) has offset 3, (1, 0) offset 2.
        {5, 0, 0, 0, 1, 0x0800},
        {5, 0, 0, 1, 0, 0x0000},
        {0, 0, 5, 0, 1, 0x0001},
        {0, 0, 5, 1, 0, 0x0000},
        {0, 2, 0, 0, 3, 0x0020},
        {0, 2, 0, 3, 0, 0x0000},
        // Green's offset is an eighth: a quarter would lift 1 to the first step at (0, 1).
        {0, 1, 0, 0, 1, 0x0000},
        // Sums past 255 are clamped, not carried into the next channel.
        {254, 254, 254, 0, 3, 0xFFFF},
        {252, 0, 252, 0, 3, 0xF81F},
        {0, 254, 0, 0, 3, 0x07E0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeRgb565(c.r, c.g, c.b, c.y, c.x), c.word)
            << "at row " << c.y << " column " << c.x;
    }
}

TEST(Rgb565, DitherPatternRepeatsEveryFourAndExtremesNeverMove) {
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 4; ++x) {
            const RGB565 word = EncodeRgb565(140, 33, 201, y, x);
            EXPECT_EQ(EncodeRgb565(140, 33, 201, y + 4, x), word);
            EXPECT_EQ(EncodeRgb565(140, 33, 201, y, x + 4), word);
            EXPECT_EQ(EncodeRgb565(3, 1, 3, y, x), 0x0000);
            EXPECT_EQ(EncodeRgb565(248, 252, 250, y, x), 0xFFFF);
        }
    }
}

TEST(PictureDecoding, ReadsRowsByTheStrideAndIgnoresPadding) {
    fixtures::FirmwareSpec spec;
    fixtures::PictureSpec picture{1, 10, 2};
    picture.stride = 23;  // rows 11 words apart; word 10 of each row is padding
    picture.words.assign(20, 0);
    picture.words[0] = 0xF840;
    picture.words[19] = 0x1234;
    spec.pictures = {picture};
    const auto layout = fixtures::BuildFirmware(spec);
    auto bytes = layout.bytes;
    const size_t padding = layout.recordPos[0] + 28 + 2 * 10;
    bytes[padding] = 0xFF;
    bytes[padding + 1] = 0xFF;
    const auto image = testing::Load(bytes);

    const DecodedPicture decoded = DecodePicture(*image->GetImage(1));
    ASSERT_EQ(decoded.rgb.size(), 60u);
    EXPECT_EQ(decoded.alpha[0], 255);
    EXPECT_EQ(decoded.rgb[0], 136);
    EXPECT_EQ(decoded.alpha[10], 0) << "padding was read as the start of row 1";
    EXPECT_EQ(decoded.alpha[19], 17);
    EXPECT_EQ(decoded.rgb[3 * 19 + 2], 68);
}

TEST(PictureDecoding, ReadsRgb565RowsByTheStrideAsOpaque) {
    fixtures::FirmwareSpec spec;
    fixtures::PictureSpec picture{1, 3, 2, fixtures::kRgb565};
    picture.stride = 9;  // rows 4 words apart; word 3 of each row is padding
    picture.words = {0xF800, 0x07E0, 0x001F, 0x0000, 0xFFFF, 0x8410};
    spec.pictures = {picture};
    const auto image = testing::Load(fixtures::BuildFirmware(spec).bytes);

    const DecodedPicture decoded = DecodePicture(*image->GetImage(1));
    EXPECT_EQ(decoded.rgb, (std::vector<uint8_t>{255, 0, 0, 0, 255, 0, 0, 0, 255,  //
                                                 0, 0, 0, 255, 255, 255, 132, 130, 132}));
    EXPECT_EQ(decoded.alpha, std::vector<uint8_t>(6, 255));
}

}  // namespace
}  // namespace tessel
