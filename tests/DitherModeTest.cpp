#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <cstring>
#include <string>
#include <vector>

#include "model/FirmwareFormat.h"
#include "pixels/Argb4444.h"
#include "pixels/PictureCodec.h"
#include "pixels/PictureFormat.h"
#include "pixels/Rgb565.h"
#include "pixels/StepEncoding.h"

namespace tessel {
namespace {

constexpr uint32_t kArgb4444 = format::kFormatArgb4444;
constexpr uint32_t kRgb565 = format::kFormatRgb565;

// A picture of its own words, as the loader would map one, and pixels to narrow into it.
class Canvas {
public:
    Canvas(uint32_t formatCode, uint32_t width, uint32_t height)
        : m_words(size_t{width} * height * 2, 0xA5) {
        m_record.format = formatCode;
        m_record.width = width;
        m_record.height = height;
        m_record.stride = static_cast<uint16_t>(width * 2);
        m_record.pixels = m_words.data();
        m_record.pixelWordsInBuffer = true;
        m_pixels.width = width;
        m_pixels.height = height;
        m_pixels.bytes.reset(new uint8_t[size_t{width} * height * 4]());
    }

    void Set(uint32_t x, uint32_t y, const Argb8& colour) {
        uint8_t* pixel = m_pixels.bytes.get() + (size_t{y} * m_pixels.width + x) * 4;
        pixel[0] = colour.alpha;
        pixel[1] = colour.red;
        pixel[2] = colour.green;
        pixel[3] = colour.blue;
    }
    void Fill(const Argb8& colour) {
        for (uint32_t y = 0; y < m_pixels.height; ++y) {
            for (uint32_t x = 0; x < m_pixels.width; ++x) {
                Set(x, y, colour);
            }
        }
    }
    // Sets every pixel to what the picture's word `word(x, y)` decodes to.
    template <typename WordAt>
    void FillWithDecodedWords(WordAt word) {
        const PictureFormatDescriptor& format = *FindPictureFormat(m_record.format);
        for (uint32_t y = 0; y < m_pixels.height; ++y) {
            for (uint32_t x = 0; x < m_pixels.width; ++x) {
                uint8_t bytes[2] = {static_cast<uint8_t>(word(x, y)),
                                    static_cast<uint8_t>(word(x, y) >> 8)};
                Argb8 decoded;
                format.decodeRow(bytes, 1, &decoded);
                Set(x, y, decoded);
            }
        }
    }

    void Encode(DitherMode mode) {
        PictureTarget target;
        target.record = &m_record;
        target.format = FindPictureFormat(m_record.format);
        target.access = PictureAccess::kEditable;
        EncodePicture(target, m_pixels, mode);
    }
    uint16_t Word(uint32_t x, uint32_t y) const { return m_record.PixelWord(x, y); }

private:
    std::vector<uint8_t> m_words;
    ImageRecord m_record;
    ArgbPixels m_pixels;
};

std::string What(uint32_t formatCode, DitherMode mode) {
    return std::string(FormatName(formatCode)) + " " + DitherModeName(mode);
}

// A channel of n bits widens by repeating its bits through the byte, whatever n is: the
// conversions work from a format's channel bits alone, so a format of any widths can join the
// table.
TEST(DitherMode, EveryChannelWidthWidensByRepeatingItsBits) {
    const struct {
        unsigned bits;
        unsigned step;
        uint8_t level;
        const char* what;
    } cases[] = {
        {1, 0, 0, "one bit: off"},
        {1, 1, 255, "one bit: on is full"},
        {2, 2, 170, "two bits: 10 10 10 10"},
        {3, 1, 36, "a width that does not divide eight: 001 001 00"},
        {3, 5, 182, "101 101 10"},
        {4, 9, 153, "ARGB4444's 17 v"},
        {5, 1, 8, "RGB565's red and blue: 00001 000"},
        {5, 31, 255, "and their top step"},
        {6, 33, 134, "RGB565's green: 100001 10"},
        {7, 1, 2, "seven bits: 0000001 0"},
        {8, 200, 200, "eight bits are the value itself"},
        {8, 255, 255, "eight bits' top step"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StepLevel(c.bits, c.step), c.level) << c.what;
    }
}

// Worked by hand. A channel of n bits has the steps that its values widen to (ARGB4444: 17 v;
// 5 bits: 0, 8, 16, ..., 123, 132, ...; 6 bits: ..., 125, 130, ...). Ordered: between the steps
// L0 and L1 a value c goes up where 32 (c - L0) > (2 t - 1) (L1 - L0), t being the classic
// dither table's entry for the pixel (1 at x 0, y 0; 5 at x 1, y 1; 15 at x 1, y 2; 16 at x 3,
// y 0). Nearest: the nearer step.
TEST(DitherMode, WorkedExamplesOfEachMode) {
    const struct {
        uint32_t format;
        DitherMode mode;
        Argb8 colour;
        uint32_t x, y;
        uint16_t word;
    } cases[] = {
        // 128 lies 9 above 119 (7); 238 is step 14; 8 lies 8 above 0.
        {kArgb4444, DitherMode::kOrdered, {255, 128, 238, 8}, 0, 0, 0xF8E1},
        {kArgb4444, DitherMode::kOrdered, {255, 128, 238, 8}, 3, 0, 0xF7E0},
        // 136 is step 8; 9 lies 9 above 0; 246 and 250 lie 8 and 12 above 238 (14).
        {kArgb4444, DitherMode::kOrdered, {136, 9, 246, 250}, 1, 1, 0x81FF},
        {kArgb4444, DitherMode::kOrdered, {136, 9, 246, 250}, 1, 2, 0x80EE},
        {kArgb4444, DitherMode::kOrdered, {0, 0, 0, 0}, 2, 3, 0x0000},
        {kArgb4444, DitherMode::kOrdered, {255, 255, 255, 255}, 3, 0, 0xFFFF},
        // 128 is 8 from 136 and 9 from 119; 8 is 8 from 0 and 9 from 17; 25 and 26 lie either
        // side of 25.5.
        {kArgb4444, DitherMode::kNearest, {255, 128, 238, 8}, 0, 0, 0xF8E0},
        {kArgb4444, DitherMode::kNearest, {100, 9, 25, 26}, 3, 2, 0x6112},
        // 128: 5 above 123 (15) and 4 below 132 (16); 3 above 125 (31) and 2 below 130 (32).
        {kRgb565, DitherMode::kNearest, {255, 128, 128, 128}, 0, 0, 0x8410},
        {kRgb565, DitherMode::kNearest, {0, 255, 0, 3}, 1, 1, 0xF800},
        // A tie goes to the upper step: 4 lies halfway between 0 and 8 (5 bits), 2 between 0
        // and 4 (6 bits), 12 between 8 and 16.
        {kRgb565, DitherMode::kNearest, {255, 4, 2, 12}, 0, 0, 0x0822},
        {kRgb565, DitherMode::kOrdered, {255, 128, 128, 128}, 0, 0, 0x8410},
        {kRgb565, DitherMode::kOrdered, {255, 128, 128, 128}, 3, 0, 0x7BEF},
        // Classic, as always: the offset of the pixel is added and the high bits kept.
        {kArgb4444, DitherMode::kClassic, {255, 120, 250, 15}, 3, 0, 0xF8F1},
        {kRgb565,
         DitherMode::kClassic,
         {255, 128, 128, 128},
         0,
         0,
         EncodeRgb565(128, 128, 128, 0, 0)},
    };
    for (const auto& c : cases) {
        Canvas canvas(c.format, 4, 4);
        canvas.Fill(c.colour);
        canvas.Encode(c.mode);
        EXPECT_EQ(canvas.Word(c.x, c.y), c.word)
            << What(c.format, c.mode) << " at " << c.x << ", " << c.y;
    }
}

// Worked by hand with Floyd and Steinberg's weights (7/16 of the error to the next pixel of the
// row): grey 8 stores 0 and passes 3.5 on; 11.5 stores 17 (1), passes -2.41; 5.59 stores 0,
// passes 2.45; 10.45 stores 17. A pixel stored fully transparent passes no colour on: grey 5
// after it stays 0, where after an opaque grey 8 it becomes 8.5 and so 17.
TEST(DitherMode, WorkedExamplesOfDiffusionAlongARow) {
    const struct {
        const char* what;
        std::vector<Argb8> row;
        std::vector<uint16_t> words;
    } cases[] = {
        {"grey 8",
         {{255, 8, 8, 8}, {255, 8, 8, 8}, {255, 8, 8, 8}, {255, 8, 8, 8}},
         {0xF000, 0xF111, 0xF000, 0xF111}},
        {"after an opaque pixel", {{255, 8, 8, 8}, {255, 5, 5, 5}}, {0xF000, 0xF111}},
        {"after a transparent pixel", {{0, 8, 8, 8}, {255, 5, 5, 5}}, {0x0000, 0xF000}},
        // 17 is stored exactly and passes nothing on, so the grey 8 after it stores 0; were the
        // 3.5 added to it (20.5, stored 17, 3.5 passed on), that 8 would become 9.53 and so 17.
        {"after an exactly stored pixel",
         {{255, 8, 8, 8}, {255, 17, 17, 17}, {255, 8, 8, 8}},
         {0xF000, 0xF111, 0xF000}},
    };
    for (const auto& c : cases) {
        const uint32_t width = static_cast<uint32_t>(c.row.size());
        Canvas canvas(kArgb4444, width, 1);
        for (uint32_t x = 0; x < width; ++x) {
            canvas.Set(x, 0, c.row[x]);
        }
        canvas.Encode(DitherMode::kDiffusion);
        for (uint32_t x = 0; x < width; ++x) {
            EXPECT_EQ(canvas.Word(x, 0), c.words[x]) << c.what << " at " << x;
        }
    }
}

// What a picture shows can be loaded back into it unchanged: every word of each format, decoded
// and narrowed again by every mode, classic included.
TEST(DitherMode, EveryStoredColourSurvivesEveryMode) {
    for (const PictureFormatDescriptor& format : AllPictureFormats()) {
        const auto word = [](uint32_t x, uint32_t y) { return static_cast<uint16_t>(y * 256 + x); };
        for (const DitherMode mode : kDitherModes) {
            Canvas canvas(format.code, 256, 256);
            canvas.FillWithDecodedWords(word);
            canvas.Encode(mode);
            size_t changed = 0;
            for (uint32_t y = 0; y < 256; ++y) {
                for (uint32_t x = 0; x < 256; ++x) {
                    changed += canvas.Word(x, y) != word(x, y) ? 1 : 0;
                }
            }
            EXPECT_EQ(changed, 0u) << What(format.code, mode);
        }
    }
}

// A picture of both: pixels the format stores exactly keep their words in every mode, between
// pixels that it does not, which classic still lifts by the pixel's offset as it always has.
// A colour that each format of the table stores exactly, and its word: a row for each format.
const struct {
    uint32_t format;
    Argb8 colour;
    uint16_t word;
} kExactColours[] = {
    // 204 = 12 x 17, which classic used to lift to 221 at most offsets.
    {kArgb4444, {255, 204, 34, 0}, 0xFC20},
    // 206 and 203, what its 5 and 6 bits widen to, and 255 / 0.
    {kRgb565, {255, 206, 203, 0}, 0xCE40},
};

TEST(DitherMode, ExactPixelsKeepTheirWordsAmongOthersThatClassicLifts) {
    for (const PictureFormatDescriptor& format : AllPictureFormats()) {
        const bool argb4444 = format.code == kArgb4444;
        const auto* row = std::find_if(std::begin(kExactColours), std::end(kExactColours),
                                       [&](const auto& c) { return c.format == format.code; });
        ASSERT_NE(row, std::end(kExactColours)) << "no exactly stored colour for " << format.name;
        const Argb8 exact = row->colour;
        const Argb8 inexact{255, 200, 100, 50};
        for (const DitherMode mode : kDitherModes) {
            Canvas canvas(format.code, 13, 6);
            const auto isExactAt = [](uint32_t x, uint32_t y) { return (x + y) % 3 == 0; };
            for (uint32_t y = 0; y < 6; ++y) {
                for (uint32_t x = 0; x < 13; ++x) {
                    canvas.Set(x, y, isExactAt(x, y) ? exact : inexact);
                }
            }
            canvas.Encode(mode);
            const uint16_t exactWord = row->word;
            for (uint32_t y = 0; y < 6; ++y) {
                for (uint32_t x = 0; x < 13; ++x) {
                    if (isExactAt(x, y)) {
                        EXPECT_EQ(canvas.Word(x, y), exactWord)
                            << What(format.code, mode) << " at " << x << ", " << y;
                    } else if (mode == DitherMode::kClassic && argb4444) {
                        // The offset added to every channel, the high nibble kept.
                        const unsigned d = DitherTable[(y % 4) + 4 * (x % 4)] / 2;
                        const uint16_t lifted = static_cast<uint16_t>(
                            0xF000 | ((200 + d) >> 4) << 8 | ((100 + d) >> 4) << 4 | (50 + d) >> 4);
                        EXPECT_EQ(canvas.Word(x, y), lifted) << "at " << x << ", " << y;
                    }
                }
            }
        }
    }
}

// The table's classic encoders are the per-pixel encodings, byte for byte, whatever the width
// (the row encoders work in groups of eight pixels and finish one by one).
TEST(DitherMode, ClassicIsThePerPixelEncodingByteForByte) {
    for (const uint32_t width : {1u, 7u, 8u, 37u}) {
        for (const uint32_t formatCode : {kArgb4444, kRgb565}) {
            Canvas canvas(formatCode, width, 9);
            std::vector<Argb8> colours;
            for (uint32_t y = 0; y < 9; ++y) {
                for (uint32_t x = 0; x < width; ++x) {
                    Argb8 colour{static_cast<uint8_t>(x * 29 + y * 53),
                                 static_cast<uint8_t>(x * 71 + y * 13 + 5),
                                 static_cast<uint8_t>(x * 17 + y * 97 + 200),
                                 static_cast<uint8_t>((x * y * 31) ^ 0x5A)};
                    // Every third pixel one that the format stores exactly, which the row
                    // encoders must pass over as the pixel encodings do.
                    if ((x + 2 * y) % 3 == 0) {
                        colour = formatCode == kArgb4444
                                     ? Argb8{static_cast<uint8_t>(17 * (x % 16)), 204,
                                             static_cast<uint8_t>(17 * (y % 16)), 255}
                                     : Argb8{static_cast<uint8_t>(x * 29), 206, 203,
                                             static_cast<uint8_t>(8 * (y % 32) + (y % 32) / 4)};
                    }
                    canvas.Set(x, y, colour);
                    colours.push_back(colour);
                }
            }
            canvas.Encode(DitherMode::kClassic);
            for (uint32_t y = 0; y < 9; ++y) {
                for (uint32_t x = 0; x < width; ++x) {
                    const Argb8& c = colours[y * width + x];
                    const uint16_t expected =
                        formatCode == kArgb4444
                            ? EncodeArgb4444(c.alpha, c.red, c.green, c.blue, y, x)
                            : EncodeRgb565(c.red, c.green, c.blue, y, x);
                    ASSERT_EQ(canvas.Word(x, y), expected)
                        << FormatName(formatCode) << " width " << width << " at " << x << ", " << y;
                }
            }
        }
    }
}

// Over the 4 x 4 pattern the ordered dither keeps the tone: the mean of what a flat patch shows
// is its value to within half a sixteenth of a step, the pattern lifting a sixteenth at a time.
TEST(DitherMode, OrderedKeepsTheToneOfEveryFlatPatch) {
    for (const PictureFormatDescriptor& format : AllPictureFormats()) {
        for (unsigned value = 0; value < 256; ++value) {
            Canvas canvas(format.code, 4, 4);
            const uint8_t v = static_cast<uint8_t>(value);
            canvas.Fill({255, v, v, v});
            canvas.Encode(DitherMode::kOrdered);
            double sum = 0;
            for (uint32_t y = 0; y < 4; ++y) {
                for (uint32_t x = 0; x < 4; ++x) {
                    const uint8_t bytes[2] = {static_cast<uint8_t>(canvas.Word(x, y)),
                                              static_cast<uint8_t>(canvas.Word(x, y) >> 8)};
                    Argb8 shown;
                    format.decodeRow(bytes, 1, &shown);
                    sum += shown.red;
                }
            }
            const double widestStep = format.bits.red == 4 ? 17.0 : 9.0;
            EXPECT_NEAR(sum / 16, value, widestStep / 32 + 1e-9)
                << format.name << " value " << value;
        }
    }
}

}  // namespace
}  // namespace tessel
