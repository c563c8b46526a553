#include <gtest/gtest.h>

#include "Argb4444.h"
#include "ModelTestSupport.h"
#include "PictureDecoding.h"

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
            // 238 is the decoding of 14; it survives only where the offset is 0 or 1.
            const bool smallOffset = DitherTable[y + 4 * x] / 2 <= 1;
            EXPECT_EQ(EncodeArgb4444(238, 0, 0, 0, y, x) >> 12, smallOffset ? 14 : 15);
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

}  // namespace
}  // namespace tessel
