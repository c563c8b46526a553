#include <gtest/gtest.h>

#include <vector>

#include "pixels/Argb4444.h"
#include "pixels/Rgb565.h"
#include "pixels/RowDither.h"

namespace tessel {
namespace {

constexpr uint8_t kUntouched = 0xA5;

// Every channel takes every value at every column of the dither pattern: value v sits at
// x = 4v .. 4v + 3. Odd factors make the other channels run through all values too.
std::vector<uint8_t> AllValuesAtAllColumns(uint32_t width) {
    // The casts keep the low 8 bits: at x = 160, v is 40 and the pixel becomes 40, 215, 24 (280 -
    // 256), 8 (520 - 512).
    std::vector<uint8_t> argb;
    for (uint32_t x = 0; x < width; ++x) {
        const uint32_t v = x / 4;
        argb.insert(argb.end(), {static_cast<uint8_t>(v), static_cast<uint8_t>(255 - v),
                                 static_cast<uint8_t>(v * 7), static_cast<uint8_t>(v * 13)});
    }
    return argb;
}

uint16_t EncodeArgb4444Pixel(const uint8_t* argb, uint32_t y, uint32_t x) {
    return EncodeArgb4444(argb[0], argb[1], argb[2], argb[3], y, x);
}
// Skips the alpha in argb[0] but keeps the signature that the table of encodings needs.
uint16_t EncodeRgb565Pixel(const uint8_t* argb, uint32_t y, uint32_t x) {
    return EncodeRgb565(argb[1], argb[2], argb[3], y, x);
}

TEST(RowDither, EqualsThePixelEncodingForEveryValueColumnRowAndWidth) {
    const struct {
        const char* format;
        void (*row)(const uint8_t* argb, uint32_t width, uint32_t y, uint8_t* words);
        uint16_t (*pixel)(const uint8_t* argb, uint32_t y, uint32_t x);
    } encodings[] = {
        {"ARGB4444", EncodeArgb4444Row, EncodeArgb4444Pixel},
        {"RGB565", EncodeRgb565Row, EncodeRgb565Pixel},
    };
    for (const auto& encoding : encodings) {
        SCOPED_TRACE(encoding.format);
        // 1024 covers every value; the short widths end in every possible partial group.
        for (const uint32_t width : {1024u, 0u, 1u, 2u, 3u, 4u, 5u, 6u, 7u, 9u}) {
            const std::vector<uint8_t> argb = AllValuesAtAllColumns(width);
            for (uint32_t y = 0; y < 8; ++y) {
                // Two bytes per pixel plus two guard bytes; at width 0 only the guard is left and
                // must stay unchanged.
                std::vector<uint8_t> words(2 * width + 2, kUntouched);
                encoding.row(argb.data(), width, y, words.data());
                for (uint32_t x = 0; x < width; ++x) {
                    // Words are stored low byte first: the bytes 0x34, 0x12 read back as 0x1234.
                    ASSERT_EQ(words[2 * x] | words[2 * x + 1] << 8,
                              encoding.pixel(&argb[4 * x], y, x))
                        << "width " << width << ", row " << y << ", column " << x;
                }
                EXPECT_EQ(words[2 * width], kUntouched) << "wrote past the row, width " << width;
                EXPECT_EQ(words[2 * width + 1], kUntouched)
                    << "wrote past the row, width " << width;
            }
        }
    }
}

TEST(RowDither, Rgb565IgnoresAlpha) {
    const std::vector<uint8_t> argb = AllValuesAtAllColumns(64);
    std::vector<uint8_t> otherAlpha = argb;
    for (size_t i = 0; i < otherAlpha.size(); i += 4) {
        // i is a byte offset from 0 to 252, so alpha falls from 255 to 3 here while it rises from
        // 0 to 63 in argb.
        otherAlpha[i] = static_cast<uint8_t>(255 - i);
    }
    std::vector<uint8_t> words(128);
    std::vector<uint8_t> wordsOfOtherAlpha(128);
    // Both calls must use the same row, or the dither alone could make the words differ.
    EncodeRgb565Row(argb.data(), 64, 1, words.data());
    EncodeRgb565Row(otherAlpha.data(), 64, 1, wordsOfOtherAlpha.data());
    EXPECT_EQ(wordsOfOtherAlpha, words);
}

}  // namespace
}  // namespace tessel
