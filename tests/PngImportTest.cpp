/*
 * Imports PNGs, from files or from memory, into pictures of a firmware built for the test, and
 * checks the words stored, the messages and that a refusal changes no byte. Most tests encode a
 * PNG, load a fresh firmware from TargetFirmware, call ImportPng and then compare either pixel
 * words or the whole buffer. Refusals come in a fixed order: opening and the signature, chunks
 * before the image data, the picture's ID, its format, the size, and last the pixel data. Tables
 * of cases drive most tests. The later ones cover chunk lengths, large PNGs that are shrunk while
 * decoding, and keeping an unchanged picture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/wait.h>
#endif

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <string>

#include "pixels/Argb4444.h"
#include "pixels/Rgb565.h"
#include "png/PngExport.h"
#include "png/PngImport.h"
#include "png/PngReader.h"
#include "tests/ModelTestSupport.h"
#include "tests/PngTestSupport.h"

namespace tessel {
namespace {

using fixtures::PngSpec;
using testing::Load;

// Lets RGB565 pictures be written as well as ARGB4444 ones. No way to fit is set, so a PNG of
// another size is still refused.
const ImportOptions kAllFormats{false, PictureFormats::kAll};
// Scales a PNG of another size to the picture by stretching it, for ARGB4444 pictures alone.
const ImportOptions kFitted{false, PictureFormats::kArgb4444Only, DitherMode::kClassic,
                            FitWay::kStretch};

constexpr uint32_t kId = 7;
constexpr uint32_t kRgb565Id = 8;
constexpr uint32_t kUnknownLayoutId = 10;
// No picture of TargetFirmware has this ID, which the tests of refusals rely on.
constexpr uint32_t kAbsentId = 99;
constexpr uint32_t kWidth = 9;  // odd, so packed low-depth rows end inside a byte
// Both sides are longer than 4, so the 4 x 4 dither pattern starts again within the picture.
constexpr uint32_t kHeight = 6;

// Three pictures of the same size that differ in format, so one PNG can be tried on each and a
// refusal then depends on the format. The last one's format is neither ARGB4444 nor RGB565.
std::vector<uint8_t> TargetFirmware() {
    fixtures::FirmwareSpec spec;
    spec.pictures = {{kId, kWidth, kHeight},
                     {kRgb565Id, kWidth, kHeight, fixtures::kRgb565},
                     {kUnknownLayoutId, kWidth, kHeight, 1}};
    return fixtures::BuildFirmware(spec).bytes;
}

// Copies the whole firmware rather than one picture's pixels, so a comparison before and after an
// import also finds a byte changed anywhere else.
std::vector<uint8_t> BufferOf(const FirmwareImage& firmware) {
    return std::vector<uint8_t>(firmware.m_data.get(), firmware.m_data.get() + firmware.m_size);
}

// Row by row, through the picture's own addressing, so padding words at the end of a row are not
// part of the result.
std::vector<uint16_t> WordsOf(const ImageRecord& picture) {
    std::vector<uint16_t> words;
    for (uint32_t y = 0; y < picture.height; ++y) {
        for (uint32_t x = 0; x < picture.width; ++x) {
            words.push_back(picture.PixelWord(x, y));
        }
    }
    return words;
}

// Varied 8-bit values over the whole range, different per channel.
uint8_t Sample(uint32_t x, uint32_t y, uint32_t channel) {
    // The sum wraps at 256. Channel 3 of pixel (8, 5) gives 232 + 265 + 213 + 5 = 715, which is
    // kept as 203.
    return static_cast<uint8_t>(x * 29 + y * 53 + channel * 71 + (x * y) % 7);
}

// A 16-bit sample whose high byte is `high`: the low byte is all ones, so rounding instead of
// dropping it would raise many pixels by one step.
uint16_t Wide(uint8_t high) {
    // For example, 0x80 becomes 0x80FF, which must be imported as 0x80.
    return static_cast<uint16_t>(high << 8 | 0xFF);
}

// One PNG to encode together with the colours it stands for. The expected colours have 8 bits per
// channel whatever the depth of the file, so a single check serves for each kind.
struct KindCase {
    std::string name;
    PngSpec spec;
    std::vector<Argb8> expected;  // the channels the import must take, row-major
    // A chunk written by hand before the image data, for one libpng would not write.
    std::optional<fixtures::PngChunk> extraChunk;
};

// The handmade chunk is put into the finished file, ahead of the image data, where a reader meets
// it before the first pixel.
std::vector<uint8_t> EncodeKind(const KindCase& kind) {
    std::vector<uint8_t> png = fixtures::EncodePng(kind.spec);
    if (kind.extraChunk) {
        fixtures::InsertChunkBefore(png, "IDAT", kind.extraChunk->type, kind.extraChunk->data);
    }
    return png;
}

// Leaves the samples and the palette empty; the caller has to add one sample per channel for each
// of the 54 pixels.
PngSpec Shape(int colorType, int bitDepth, bool interlaced = false) {
    PngSpec spec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.colorType = colorType;
    spec.bitDepth = bitDepth;
    spec.interlaced = interlaced;
    return spec;
}

// Lower depths store the value as given, so it must already fit the depth.
void PushSample(PngSpec& spec, uint8_t value) {
    spec.samples.push_back(spec.bitDepth == 16 ? Wide(value) : value);
}

// Builds an RGB or RGBA case, adding samples and expected colours in the same loop so that they
// stay in step. A PNG without alpha is expected to come out opaque.
KindCase Colour(const std::string& name, int colorType, int bitDepth, bool interlaced = false) {
    KindCase kind{name, Shape(colorType, bitDepth, interlaced), {}, std::nullopt};
    const bool alpha = colorType == fixtures::kPngRgba;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            const Argb8 c{alpha ? Sample(x, y, 3) : uint8_t{255}, Sample(x, y, 0), Sample(x, y, 1),
                          Sample(x, y, 2)};
            // The file holds red, green, blue and then alpha, while Argb8 has its alpha first.
            PushSample(kind.spec, c.red);
            PushSample(kind.spec, c.green);
            PushSample(kind.spec, c.blue);
            if (alpha) {
                PushSample(kind.spec, c.alpha);
            }
            kind.expected.push_back(c);
        }
    }
    return kind;
}

// Builds a grey case, with or without alpha. The grey value is expected in all three colour
// channels.
KindCase Grey(const std::string& name, int colorType, int bitDepth, bool interlaced = false) {
    KindCase kind{name, Shape(colorType, bitDepth, interlaced), {}, std::nullopt};
    const bool alpha = colorType == fixtures::kPngGreyAlpha;
    // Below 8 bits a sample is a level and not a byte: depth 1 has 2 levels, depth 2 has 4 and
    // depth 4 has 16.
    const unsigned levels = bitDepth < 8 ? 1u << bitDepth : 256u;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            const uint8_t grey = Sample(x, y, 0);
            const uint8_t opacity = alpha ? Sample(x, y, 3) : uint8_t{255};
            if (bitDepth < 8) {
                // Low depths widen by repeating their bits: the top level is 255.
                const unsigned level = grey % levels;
                kind.spec.samples.push_back(static_cast<uint16_t>(level));
                // The division leaves no remainder, since 1, 3 and 15 all divide 255. At depth 2,
                // level 2 gives 2 * 255 / 3 = 170, which is the bits 10 four times over.
                const auto wide = static_cast<uint8_t>(level * 255 / (levels - 1));
                kind.expected.push_back({255, wide, wide, wide});
                // PNG has grey with alpha at 8 and 16 bits only, so these depths are done without
                // an alpha sample.
                continue;
            }
            PushSample(kind.spec, grey);
            if (alpha) {
                PushSample(kind.spec, opacity);
            }
            kind.expected.push_back({opacity, grey, grey, grey});
        }
    }
    return kind;
}

// With transparency, the tRNS chunk gives the first `alphaEntries` entries (all by default) their
// alpha; those past it are opaque.
KindCase Palette(const std::string& name, int bitDepth, size_t entries, bool transparency,
                 bool interlaced = false, size_t alphaEntries = SIZE_MAX) {
    // Builds a palette case. The number of entries may be smaller than what the bit depth can
    // address, and then some pixels use an index that has no entry.
    KindCase kind{name, Shape(fixtures::kPngPalette, bitDepth, interlaced), {}, std::nullopt};
    for (size_t i = 0; i < entries; ++i) {
        // The values wrap at 256, so neighbouring entries differ clearly in each channel even in a
        // palette of 256.
        kind.spec.palette.push_back({static_cast<uint8_t>(i * 37 + 5),
                                     static_cast<uint8_t>(200 - i * 13),
                                     static_cast<uint8_t>(i * 91 + 17)});
        // Entry 0 becomes fully transparent, entry 1 gets 50 and so on, wrapping from entry 6,
        // whose 300 is kept as 44.
        if (transparency && i < alphaEntries) {
            kind.spec.paletteAlpha.push_back(static_cast<uint8_t>(i * 50));
        }
    }
    const unsigned indices = 1u << bitDepth;
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            // The sum of x and 4y runs from 0 to 28. A palette of depth 1, 2 or 4 has each of its
            // indices used, while at depth 8 the indices stop at 28, which still goes past a
            // palette of twenty entries.
            const unsigned index = (x + y * 4) % indices;
            kind.spec.samples.push_back(static_cast<uint16_t>(index));
            if (index < entries) {
                const auto& entry = kind.spec.palette[index];
                // A transparency chunk may be shorter than the palette. The entries it does not
                // reach are opaque.
                const uint8_t alpha =
                    index < kind.spec.paletteAlpha.size() ? kind.spec.paletteAlpha[index] : 255;
                kind.expected.push_back({alpha, entry[0], entry[1], entry[2]});
            } else {
                // An index past the end of the palette is expected as opaque black, not as an
                // error.
                kind.expected.push_back({255, 0, 0, 0});
            }
        }
    }
    return kind;
}

// The colour of the first pixel is made transparent, and every pixel of that colour loses its
// opacity; the others keep theirs.
KindCase WithTransparentColour(KindCase kind, const std::string& name) {
    const auto& samples = kind.spec.samples;
    const size_t channels = static_cast<size_t>(fixtures::PngChannels(kind.spec.colorType));
    kind.name = name;
    // The colour is kept as three values. A grey file has one sample per pixel, so that sample is
    // repeated in all three places. The values stay in the file's own depth, 16 bits where it has
    // them.
    kind.spec.transparentColour = {samples[0], channels > 1 ? samples[1] : samples[0],
                                   channels > 2 ? samples[2] : samples[0]};
    for (size_t pixel = 0; pixel < kind.expected.size(); ++pixel) {
        const uint16_t* sample = &samples[pixel * channels];
        // Compares as many samples as a pixel has, at full depth. The first pixel always matches
        // itself, so at least one pixel turns transparent.
        const bool transparent =
            std::equal(sample, sample + channels, kind.spec.transparentColour->begin());
        if (transparent) {
            kind.expected[pixel].alpha = 0;
        }
    }
    return kind;
}

// A transparency chunk that libpng calls invalid is ignored: the pixels stay as opaque as the
// file's other chunks make them.
KindCase WithInvalidTransparency(KindCase kind, const std::string& name,
                                 std::vector<uint8_t> chunkData) {
    kind.name = name;
    // The expected colours stay as they are, since the chunk must have no effect.
    kind.extraChunk = fixtures::PngChunk{"tRNS", std::move(chunkData)};
    return kind;
}

std::vector<KindCase> Kinds() {
    using namespace fixtures;
    // Takes in each pairing of colour type and bit depth that PNG permits, some of them
    // interlaced, with transparency chunks that are valid, short or invalid. Cases passed through
    // a With function leave their first name blank, because that function sets the name.
    return {
        Colour("RGBA 8", kPngRgba, 8),
        Colour("RGBA 16", kPngRgba, 16),
        Colour("RGBA 8 interlaced", kPngRgba, 8, true),
        Colour("RGBA 16 interlaced", kPngRgba, 16, true),
        Colour("RGB 8", kPngRgb, 8),
        Colour("RGB 16", kPngRgb, 16),
        WithTransparentColour(Colour("", kPngRgb, 8), "RGB 8 with tRNS"),
        WithTransparentColour(Colour("", kPngRgb, 16), "RGB 16 with tRNS"),
        WithInvalidTransparency(Colour("", kPngRgba, 8), "RGBA 8 with a tRNS, invalid with alpha",
                                {0, 0, 0, 0, 0, 0}),
        WithInvalidTransparency(Colour("", kPngRgb, 8), "RGB 8 with a tRNS of the wrong length",
                                {0, 0}),
        Grey("grey 1", kPngGrey, 1),
        Grey("grey 2", kPngGrey, 2),
        Grey("grey 4", kPngGrey, 4),
        Grey("grey 8", kPngGrey, 8),
        Grey("grey 16", kPngGrey, 16),
        Grey("grey 2 interlaced", kPngGrey, 2, true),
        WithTransparentColour(Grey("", kPngGrey, 8), "grey 8 with tRNS"),
        WithTransparentColour(Grey("", kPngGrey, 1), "grey 1 with tRNS"),
        WithTransparentColour(Grey("", kPngGrey, 16), "grey 16 with tRNS"),
        WithInvalidTransparency(Grey("", kPngGreyAlpha, 8),
                                "grey+alpha 8 with a tRNS, invalid with alpha", {0, 0}),
        Grey("grey+alpha 8", kPngGreyAlpha, 8),
        Grey("grey+alpha 16", kPngGreyAlpha, 16),
        Palette("palette 1", 1, 2, false),
        Palette("palette 1 with tRNS", 1, 2, true),
        Palette("palette 2", 2, 4, false),
        Palette("palette 2 with tRNS", 2, 4, true),
        Palette("palette 4", 4, 16, false),
        Palette("palette 4 with tRNS", 4, 16, true),
        Palette("palette 8", 8, 256, false),
        Palette("palette 8 with tRNS", 8, 256, true),
        Palette("palette 1, one entry", 1, 1, false),
        Palette("palette 2, three entries, short tRNS", 2, 3, true),
        Palette("palette 4, a tRNS for 2 of its 6 entries", 4, 6, true, false, 2),
        Palette("palette 4, five entries", 4, 5, false),
        Palette("palette 8, twenty entries", 8, 20, true),
        Palette("palette 4 interlaced", 4, 11, false, true),
        Palette("palette 8 interlaced with tRNS", 8, 40, true, true),
        WithInvalidTransparency(Palette("", 2, 3, false),
                                "palette 2 with a tRNS longer than its palette", {0, 0, 0, 0}),
    };
}

// A picture format as the import reaches it, and the words its classic dither makes.
struct FormatCase {
    const char* name;
    // The picture of TargetFirmware that has this format.
    uint32_t id;
    ImportOptions options;
    // Gives the word expected for a colour at column x and row y. It takes the column first,
    // whereas the encoders it calls take the row first.
    uint16_t (*dithered)(const Argb8& colour, uint32_t x, uint32_t y);
    // When false, the import has to report that it dropped the alpha of a translucent PNG.
    bool keepsAlpha;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the raw
// bytes of the struct.
void PrintTo(const FormatCase& format, std::ostream* out) {
    *out << format.name;
}

// The order matters: the cases for keeping an unchanged picture refer to these entries by index,
// ARGB4444 at 0 and RGB565 at 1.
const FormatCase kFormats[] = {
    {"ARGB4444", kId, ImportOptions{},
     [](const Argb8& c, uint32_t x, uint32_t y) {
         return EncodeArgb4444(c.alpha, c.red, c.green, c.blue, y, x);
     },
     true},
    // Only when every format is chosen.
    {"RGB565", kRgb565Id, kAllFormats,
     [](const Argb8& c, uint32_t x, uint32_t y) {
         return EncodeRgb565(c.red, c.green, c.blue, y, x);
     },
     false},
};

class PngImport : public testing::PngFolderTest {};
class PngImportInto : public PngImport, public ::testing::WithParamInterface<FormatCase> {};

// Runs the full list of kinds once for each format. Every pixel is compared with the word that the
// format's encoder gives for the expected colour at that place, so both the decoding and the
// dither position are checked.
TEST_P(PngImportInto, EachKindOfPngGivesTheDitheredWordsOfItsColours) {
    const FormatCase& format = GetParam();
    for (const KindCase& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        // A new firmware for each kind, so words from an earlier import cannot make a later one
        // pass.
        const auto firmware = Load(TargetFirmware());
        const std::string path = WritePng("kind.png", EncodeKind(kind));
        const auto result = ImportPng(*firmware, path, format.id, format.options);
        ASSERT_TRUE(result.has_value()) << testing::MessageOf(result);
        const ImageRecord& picture = *firmware->GetImage(format.id);
        bool translucent = false;
        for (uint32_t y = 0; y < kHeight; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                const Argb8 c = kind.expected[y * kWidth + x];
                // One pixel that is not fully opaque is enough, and a fully transparent one counts
                // as well.
                translucent = translucent || c.alpha != 255;
                ASSERT_EQ(picture.PixelWord(x, y), format.dithered(c, x, y))
                    << "pixel " << x << "," << y;
            }
        }
        // The report is due only when the format drops the alpha and there was some to drop. An
        // opaque RGBA file must not raise it.
        EXPECT_EQ(result->alphaIgnored, !format.keepsAlpha && translucent)
            << (format.keepsAlpha ? "the format keeps the alpha" : "");
    }
}

// The name of the format becomes part of the test's name, so it has to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(PngImport, PngImportInto, ::testing::ValuesIn(kFormats),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                             return info.param.name;
                         });

TEST_F(PngImport, OneTranslucentPixelIsReportedOnceAndItsColourStillUsed) {
    std::vector<std::array<uint8_t, 4>> pixels(kWidth * kHeight, {200, 100, 50, 255});
    const std::string opaque =
        WritePng("opaque.png", fixtures::EncodeRgbaPng(kWidth, kHeight, pixels));
    // The least translucency there is, in the very last pixel, so a check that stops early or
    // allows a margin would miss it.
    pixels[kWidth * kHeight - 1] = {200, 100, 50, 254};
    const std::string translucent =
        WritePng("translucent.png", fixtures::EncodeRgbaPng(kWidth, kHeight, pixels));

    const auto fromOpaque = Load(TargetFirmware());
    const auto opaqueResult = ImportPng(*fromOpaque, opaque, kRgb565Id, kAllFormats);
    ASSERT_TRUE(opaqueResult.has_value()) << testing::MessageOf(opaqueResult);
    EXPECT_FALSE(opaqueResult->alphaIgnored);

    const auto fromTranslucent = Load(TargetFirmware());
    const auto result = ImportPng(*fromTranslucent, translucent, kRgb565Id, kAllFormats);
    ASSERT_TRUE(result.has_value()) << testing::MessageOf(result);
    EXPECT_TRUE(result->alphaIgnored);
    // The same words as from the opaque file: the colour is stored as given and is not blended
    // with any background.
    EXPECT_EQ(WordsOf(*fromTranslucent->GetImage(kRgb565Id)),
              WordsOf(*fromOpaque->GetImage(kRgb565Id)));

    // ARGB4444 stores the alpha: nothing to report.
    const auto intoArgb = Load(TargetFirmware());
    // With the same options the ARGB4444 picture keeps the alpha, so the report depends on the
    // picture's format and not on the options.
    const auto argb = ImportPng(*intoArgb, translucent, kId, kAllFormats);
    ASSERT_TRUE(argb.has_value());
    EXPECT_FALSE(argb->alphaIgnored);
}

TEST_F(PngImport, IndicesBeyondAShortPaletteAreOpaqueBlack) {
    PngSpec spec = Shape(fixtures::kPngPalette, 8);
    spec.palette = {{255, 255, 255}, {0x10, 0x20, 0x30}};
    spec.paletteAlpha = {0, 0};
    // Even pixels use an index from 255 down to 203, far beyond the two entries. Odd ones
    // alternate between entry 1 and entry 0: pixel 1 takes entry 1 and pixel 3 takes entry 0.
    for (uint32_t i = 0; i < kWidth * kHeight; ++i) {
        spec.samples.push_back(static_cast<uint16_t>(i % 2 == 0 ? 255 - i : i % 4 == 1 ? 1 : 0));
    }
    const auto firmware = Load(TargetFirmware());
    ASSERT_TRUE(
        ImportPng(*firmware, WritePng("short.png", fixtures::EncodePng(spec)), kId).has_value());
    const auto words = WordsOf(*firmware->GetImage(kId));
    // In ARGB4444, 0xF000 is opaque black, 0x0123 is entry 1 without opacity and 0x0FFF is entry
    // 0, white without opacity. The colour of a transparent entry is kept, not cleared.
    for (uint32_t i = 0; i < words.size(); ++i) {
        // The two entries are transparent as the chunk says; beyond them, opaque black.
        const uint16_t expected = i % 2 == 0 ? 0xF000 : i % 4 == 1 ? 0x0123 : 0x0FFF;
        EXPECT_EQ(words[i], expected) << "pixel " << i;
    }
}

TEST_F(PngImport, DitherFollowsRowAndColumn) {
    // 124 reaches the next step where the dither offset is at least 4.
    std::vector<std::array<uint8_t, 4>> pixels(kWidth * kHeight, {124, 124, 124, 255});
    const auto firmware = Load(TargetFirmware());
    ASSERT_TRUE(ImportPng(*firmware,
                          WritePng("grey.png", fixtures::EncodeRgbaPng(kWidth, kHeight, pixels)),
                          kId)
                    .has_value());
    // Indexed by row and then column. The pattern is not symmetric: column 3 of row 1 is raised
    // and column 1 of row 3 is not, so swapping row and column would show.
    const int raised[4][4] = {{0, 1, 0, 1}, {1, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 1, 0}};
    const ImageRecord& picture = *firmware->GetImage(kId);
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            // A step of 4 bits is 17, so 124 lies between 7 * 17 = 119 and 8 * 17 = 136 and goes
            // to 7 or 8. The alpha of 255 stays 15 whatever the offset.
            EXPECT_EQ(picture.PixelWord(x, y), raised[y % 4][x % 4] ? 0xF888 : 0xF777)
                << "pixel " << x << "," << y;
        }
    }
}

// One import that must fail, with the exact message expected. The refusal tests walk through lists
// of these.
struct Refusal {
    std::string name;
    // A function rather than bytes, so a file is built when its case runs and not while the list
    // is set up.
    std::function<std::vector<uint8_t>()> file;
    uint32_t id;
    std::string afterPath;  // the message is the path followed by this
    ImportOptions options = {};
};

// Every pixel has the same translucent colour. Good for tests of size and damage, where the
// content does not matter.
std::vector<uint8_t> RgbaOfSize(uint32_t width, uint32_t height) {
    return fixtures::EncodeRgbaPng(
        width, height, std::vector<std::array<uint8_t, 4>>(width * height, {1, 2, 3, 4}));
}

// The header of a large image followed by the pixel data of one tiny row.
std::vector<uint8_t> HeaderOfLargeImage(uint32_t width, uint32_t height) {
    // The header may claim any size without the file growing. The five bytes of image data are a
    // filter byte and one RGBA pixel, so decoding it would fail; a refusal for its size shows that
    // the header alone decided.
    std::vector<uint8_t> png = fixtures::PngSignature();
    fixtures::AppendChunk(png, "IHDR", fixtures::IhdrData(width, height, 8, fixtures::kPngRgba));
    fixtures::AppendChunk(png, "IDAT", fixtures::CompressedRows(std::vector<uint8_t>(5, 0)));
    fixtures::AppendChunk(png, "IEND", {});
    return png;
}

// The header is intact and the fault sits in the checksum of the image data, so it can be noticed
// only once the pixels are read.
std::vector<uint8_t> RightSizeWithBrokenData() {
    auto png = RgbaOfSize(kWidth, kHeight);
    fixtures::FlipChunkCrc(png, "IDAT");
    return png;
}

// Several cases have two faults at once, and the message tells which check came first: the
// signature before the ID, the ID before the format, the format before the size, and the size
// before the pixel data.
TEST_F(PngImport, RefusalsComeInTheirOrderAndLeaveTheFirmwareUntouched) {
    const std::string invalid = " is an invalid PNG file!";
    const std::string absent = " is trying to overwrite a non-existant image!";
    const std::string otherFormat = " is trying to overwrite a non-semitransparent image!";
    const std::string size = " is not the right size!";
    const auto jpeg = [] {
        return std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F', 'I', 'F', 0};
    };
    // One byte short of the eight of a PNG signature.
    const auto sevenBytes = [] { return fixtures::Truncated(RgbaOfSize(kWidth, kHeight), 7); };
    const auto rightSize = [] { return RgbaOfSize(kWidth, kHeight); };
    const auto wrongSize = [] { return RgbaOfSize(kWidth + 1, kHeight + 1); };
    const std::vector<Refusal> refusals = {
        {"JPEG", jpeg, kId, invalid},
        {"seven bytes", sevenBytes, kId, invalid},
        {"empty file", [] { return std::vector<uint8_t>{}; }, kId, invalid},
        {"not a PNG, absent ID", jpeg, kAbsentId, invalid},
        {"absent ID", rightSize, kAbsentId, absent},
        {"absent ID, wrong size", wrongSize, kAbsentId, absent},
        {"absent ID, broken pixel data", RightSizeWithBrokenData, kAbsentId, absent},
        {"RGB565", rightSize, kRgb565Id, otherFormat},
        {"RGB565, wrong size", wrongSize, kRgb565Id, otherFormat},
        {"unknown layout", rightSize, kUnknownLayoutId, otherFormat},
        // With every format chosen, RGB565 is checked as ARGB4444 is; the rest stays refused.
        {"RGB565 chosen, wrong size", wrongSize, kRgb565Id, size, kAllFormats},
        {"RGB565 chosen, absent ID", rightSize, kAbsentId, absent, kAllFormats},
        {"RGB565 chosen, not a PNG", jpeg, kRgb565Id, invalid, kAllFormats},
        {"RGB565 chosen, unknown layout", rightSize, kUnknownLayoutId, otherFormat, kAllFormats},
        {"RGB565 chosen, ARGB4444 too wide", wrongSize, kId, size, kAllFormats},
        // Fitting leaves every other refusal as it was.
        {"fitted, not a PNG", jpeg, kId, invalid, kFitted},
        {"fitted, absent ID", wrongSize, kAbsentId, absent, kFitted},
        {"fitted, RGB565", wrongSize, kRgb565Id, otherFormat, kFitted},
        {"wider", [] { return RgbaOfSize(kWidth + 1, kHeight); }, kId, size},
        {"narrower", [] { return RgbaOfSize(kWidth - 1, kHeight); }, kId, size},
        {"taller", [] { return RgbaOfSize(kWidth, kHeight + 1); }, kId, size},
        {"shorter", [] { return RgbaOfSize(kWidth, kHeight - 1); }, kId, size},
        // Decoding this would fail for want of data: the size is checked first.
        {"claims 100000 x 100000", [] { return HeaderOfLargeImage(100000, 100000); }, kId, size},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const auto firmware = Load(TargetFirmware());
        // Taken before the import, so that the comparison at the end covers all bytes of the
        // firmware.
        const auto before = BufferOf(*firmware);
        const std::string path = WritePng("refused.png", refusal.file());
        const auto result = ImportPng(*firmware, path, refusal.id, refusal.options);
        EXPECT_FALSE(result.has_value());
        EXPECT_EQ(testing::MessageOf(result), path + refusal.afterPath);
        EXPECT_EQ(BufferOf(*firmware), before);
    }
}

// Without a way to fit, the refusal gives both sizes, so that a front end can say them and name
// its command that fits; with one the PNG is scaled, and one of the right size is never touched.
TEST_F(PngImport, AFitWayScalesAPngOfAnotherSizeAndLeavesOneOfTheRightSize) {
    // With a picture of 9 x 6 this PNG is 19 x 4, wider and yet lower, so it has to shrink one way
    // and grow the other.
    const std::vector<uint8_t> wide = fixtures::EncodeRgbaPng(
        2 * kWidth + 1, kHeight - 2,
        std::vector<std::array<uint8_t, 4>>((2 * kWidth + 1) * (kHeight - 2), {200, 40, 90, 255}));
    const std::string path = WritePng("wide.png", wide);
    const auto refusedFirmware = Load(TargetFirmware());
    const auto refused = ImportPng(*refusedFirmware, path, kId);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(testing::MessageOf(refused), path + " is not the right size!");
    // The code is asserted before the sizes are read, because they are what this kind of refusal
    // carries.
    ASSERT_EQ(refused.error().code, ErrorCode::kWrongSize);
    EXPECT_EQ(refused.error().picture, kId);
    EXPECT_EQ(refused.error().sizes.pngWidth, 2 * kWidth + 1);
    EXPECT_EQ(refused.error().sizes.pngHeight, kHeight - 2);
    EXPECT_EQ(refused.error().sizes.pictureWidth, kWidth);
    EXPECT_EQ(refused.error().sizes.pictureHeight, kHeight);
    EXPECT_EQ(testing::ReasonOf(refused),
              "The PNG is 19 \u00D7 4 pixels; the picture is 9 \u00D7 6.");
    // The same sentence with the name of a command added, as a front end would show it.
    EXPECT_EQ(
        messages::SizesDiffer(19, 4, 9, 6, "File, Load PNG to Fit..."),
        "The PNG is 19 \u00D7 4 pixels; the picture is 9 \u00D7 6. File, Load PNG to Fit... scales "
        "it to the picture.");

    const std::string exact = WritePng("exact.png", RgbaOfSize(kWidth, kHeight));
    // What importing the PNG of the right size gives without any way to fit; each way below has to
    // give the same bytes.
    const auto unfitted = Load(TargetFirmware());
    ASSERT_TRUE(ImportPng(*unfitted, exact, kId).has_value());
    for (const FitWay way : kFitWays) {
        SCOPED_TRACE(FitWayName(way));
        const ImportOptions options{false, PictureFormats::kArgb4444Only, DitherMode::kClassic,
                                    way};
        const auto firmware = Load(TargetFirmware());
        const auto fitted = ImportPng(*firmware, path, kId, options);
        ASSERT_TRUE(fitted.has_value()) << testing::MessageOf(fitted);
        // The opaque colour fills the middle whatever the way.
        EXPECT_EQ(firmware->GetImage(kId)->PixelWord(kWidth / 2, kHeight / 2),
                  EncodeArgb4444(255, 200, 40, 90, kHeight / 2, kWidth / 2));

        const auto same = Load(TargetFirmware());
        // Even with a way to fit, a PNG of the right size must be taken over pixel for pixel and
        // not resampled.
        ASSERT_TRUE(ImportPng(*same, exact, kId, options).has_value());
        EXPECT_EQ(BufferOf(*same), BufferOf(*unfitted));
    }
}

// A picture of no width or no height takes a fitted PNG in every colour conversion, and no byte
// of the firmware changes.
TEST_F(PngImport, AFittedPngIntoAPictureWithoutPixelsChangesNothing) {
    fixtures::FirmwareSpec spec;
    // One picture without width and one without height for each of the two formats.
    spec.pictures = {
        {1, 0, 4}, {2, 5, 0}, {3, 0, 4, fixtures::kRgb565}, {4, 5, 0, fixtures::kRgb565}};
    const std::vector<uint8_t> bytes = fixtures::BuildFirmware(spec).bytes;
    const std::string path = WritePng("any.png", RgbaOfSize(3, 3));
    for (const uint32_t id : {1u, 2u, 3u, 4u}) {
        for (const DitherMode mode : kDitherModes) {
            SCOPED_TRACE("picture " + std::to_string(id) + ", " + DitherModeName(mode));
            const ImportOptions options{false, PictureFormats::kAll, mode, FitWay::kContain};
            const auto firmware = Load(bytes);
            const auto imported = ImportPng(*firmware, path, id, options);
            // Having nothing to write counts as success, not as a refusal.
            ASSERT_TRUE(imported) << testing::MessageOf(imported);
            EXPECT_EQ(BufferOf(*firmware), bytes);
        }
    }
}

// Fitting takes a PNG as wide or as high as the reader reads, and refuses one a pixel more.
TEST_F(PngImport, FittingTakesAPngUpToTheLargestSideTheReaderReads) {
    constexpr uint32_t kLimit = PngReader::kSideLimit;
    const struct {
        uint32_t width, height;
        // The limit applies to each side by itself, so one pixel on the other side does not make
        // up for it.
        bool fitted;
    } cases[] = {
        {kLimit, 1, true}, {1, kLimit, true}, {kLimit + 1, 1, false}, {1, kLimit + 1, false}};
    for (const auto& c : cases) {
        const std::string path = WritePng("large.png", RgbaOfSize(c.width, c.height));
        const auto firmware = Load(TargetFirmware());
        const auto imported = ImportPng(*firmware, path, kId, kFitted);
        EXPECT_EQ(imported.has_value(), c.fitted) << c.width << " x " << c.height;
        // The error is read only if there is one. If the import wrongly succeeded, the expectation
        // above has already failed.
        if (!c.fitted && !imported) {
            EXPECT_EQ(imported.error().code, ErrorCode::kTooLargeToFit);
        }
    }
}

TEST_F(PngImport, AFileThatCannotBeOpenedIsNamedInTheMessage) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "Node's files, under WebAssembly, have no named pipes";
#endif
    // One firmware serves for all the attempts below, and the check at the end covers them
    // together.
    const auto firmware = Load(TargetFirmware());
    const auto before = BufferOf(*firmware);
    const std::string missing = PathOf("missing.png");
    EXPECT_EQ(testing::MessageOf(ImportPng(*firmware, missing, kId)),
              "Could not open " + missing + "!");
    // Checked before the picture is looked up.
    EXPECT_EQ(testing::MessageOf(ImportPng(*firmware, missing, kAbsentId)),
              "Could not open " + missing + "!");
#ifndef _WIN32
    // A named pipe cannot be opened as a file either; opening it would wait for a writer.
    // Windows has none in its file system.
    const std::string pipe = PathOf("pipe.png");
    // Readable and writable by its owner, so a refusal cannot come from missing permission.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(testing::MessageOf(ImportPng(*firmware, pipe, kId)), "Could not open " + pipe + "!");
#endif
    EXPECT_EQ(BufferOf(*firmware), before);
}

// /proc/self/mem is a regular file that anyone may open and whose first bytes (address 0, never
// mapped) fail to read with an I/O error: the signature's read fails, not the file's content.
TEST_F(PngImport, AFileWhoseFirstReadFailsIsReportedAsUnreadableNotAsNoPng) {
#ifdef _WIN32
    GTEST_SKIP() << "reads /proc/self/mem, a file whose reads fail that only Linux has";
#endif
    const std::string unreadable = "/proc/self/mem";
    // Both formats are tried, with the options that allow both, so the format check cannot come
    // into it.
    for (const uint32_t id : {kId, kRgb565Id}) {
        SCOPED_TRACE(id);
        const auto firmware = Load(TargetFirmware());
        const auto before = BufferOf(*firmware);
        const auto result = ImportPng(*firmware, unreadable, id, kAllFormats);
        EXPECT_FALSE(result.has_value());
        // An empty file ends before its signature and is no PNG, but here the read itself failed.
        // The message therefore gives the reading error and does not say that the file is of
        // another kind.
        EXPECT_EQ(testing::MessageOf(result),
                  unreadable + " is a damaged PNG file! (the file could not be read)");
        EXPECT_EQ(BufferOf(*firmware), before);
    }
}

TEST_F(PngImport, MessagesUseThePathAsGiven) {
    const auto firmware = Load(TargetFirmware());
    WritePng("wrong size.png", RgbaOfSize(1, 1));
    // The detour through sub must appear in the message just as it was given, neither shortened
    // nor resolved.
    const std::string path = PathOf("sub/../wrong size.png");
    // Without this folder the system could not follow the path, and the import would fail at
    // opening instead of at the size.
    std::filesystem::create_directories(PathOf("sub"));
    EXPECT_EQ(testing::MessageOf(ImportPng(*firmware, path, kId)),
              path + " is not the right size!");
}

// The image data is complete, six rows of a filter byte and nine indices, 60 bytes in all. The
// missing palette is then the one fault.
std::vector<uint8_t> PaletteWithoutPlte() {
    std::vector<uint8_t> png = fixtures::PngSignature();
    fixtures::AppendChunk(png, "IHDR",
                          fixtures::IhdrData(kWidth, kHeight, 8, fixtures::kPngPalette));
    fixtures::AppendChunk(
        png, "IDAT", fixtures::CompressedRows(std::vector<uint8_t>((kWidth + 1) * kHeight, 0)));
    fixtures::AppendChunk(png, "IEND", {});
    return png;
}

// Four rows of 37 bytes, 148 in all, where the header calls for six rows and 222. The compressed
// stream itself ends properly, so the lack shows only when the fifth row is read.
std::vector<uint8_t> TooFewRows() {
    std::vector<uint8_t> png = fixtures::PngSignature();
    fixtures::AppendChunk(png, "IHDR", fixtures::IhdrData(kWidth, kHeight, 8, fixtures::kPngRgba));
    fixtures::AppendChunk(
        png, "IDAT",
        fixtures::CompressedRows(std::vector<uint8_t>((kWidth * 4 + 1) * (kHeight - 2), 0)));
    fixtures::AppendChunk(png, "IEND", {});
    return png;
}

// Each case damages a file that would otherwise import. Because a fault in IEND, after all the
// pixels, also leaves the firmware untouched, the picture must not be written before the file has
// been read to its end.
TEST_F(PngImport, DamagedFilesAreRefusedWithTheLibrarysReasonAndChangeNothing) {
    const auto good = [] { return RgbaOfSize(kWidth, kHeight); };
    const auto withFlippedCrc = [good](const std::string& chunk) {
        auto png = good();
        fixtures::FlipChunkCrc(png, chunk);
        return png;
    };
    const auto withCorruptData = [good](size_t offset) {
        auto png = good();
        fixtures::CorruptChunkData(png, "IDAT", offset);
        return png;
    };
    // Where the image data chunk begins, counted from its length field, so that one case can cut
    // the file inside it.
    const size_t idat = fixtures::ChunkPosition(good(), "IDAT");
    // The cut at 20 leaves the signature, the length and type of IHDR and only the width. Taking
    // 12 bytes off the end removes exactly the IEND chunk, which has a length, a type and a
    // checksum but no data.
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> damaged = {
        {"IHDR checksum", withFlippedCrc("IHDR")},
        {"IDAT checksum", withFlippedCrc("IDAT")},
        {"IEND checksum", withFlippedCrc("IEND")},
        {"broken zlib header", withCorruptData(0)},
        {"broken compressed data", withCorruptData(5)},
        {"signature only", fixtures::Truncated(good(), 8)},
        {"cut inside IHDR", fixtures::Truncated(good(), 20)},
        {"cut inside IDAT", fixtures::Truncated(good(), idat + 20)},
        {"IEND missing", fixtures::Truncated(good(), good().size() - 12)},
        {"palette without PLTE", PaletteWithoutPlte()},
        {"too few rows", TooFewRows()},
    };
    for (const auto& [name, bytes] : damaged) {
        for (const uint32_t id : {kId, kRgb565Id}) {
            SCOPED_TRACE(name + ", picture " + std::to_string(id));
            const auto firmware = Load(TargetFirmware());
            const auto before = BufferOf(*firmware);
            const std::string path = WritePng("damaged.png", bytes);
            const auto result = ImportPng(*firmware, path, id, kAllFormats);
            EXPECT_FALSE(result.has_value());
            // The start of the message is fixed; the reason in brackets can be in libpng's own
            // words and is checked separately below.
            EXPECT_EQ(testing::MessageOf(result).rfind(path + " is a damaged PNG file! (", 0), 0u)
                << testing::MessageOf(result);
            // libpng's own words, or a cause of the reader's own when the file ended early.
            EXPECT_TRUE(result.error().cause == Cause::kEndsTooEarly ||
                        (result.error().cause == Cause::kNone && !result.error().reason.empty()))
                << static_cast<int>(result.error().cause) << " " << result.error().reason;
            EXPECT_EQ(BufferOf(*firmware), before);
        }
    }
}

// Imports the same bytes once from a file and once from memory, and compares success, message,
// alpha report and the whole firmware. The expected outcome is not stated here, since the other
// tests fix it for files.
TEST_F(PngImport, BytesInMemoryImportAsTheSameFileWould) {
    const auto good = RgbaOfSize(kWidth, kHeight);
    auto badCrc = good;
    fixtures::FlipChunkCrc(badCrc, "IDAT");
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"empty", {}},
        {"seven bytes", fixtures::Truncated(good, 7)},
        {"signature only", fixtures::Truncated(good, 8)},
        {"cut inside IDAT", fixtures::Truncated(good, fixtures::ChunkPosition(good, "IDAT") + 20)},
        {"IEND missing", fixtures::Truncated(good, good.size() - 12)},
        {"IDAT checksum", badCrc},
        {"too few rows", TooFewRows()},
        {"wrong size", RgbaOfSize(kWidth, kHeight + 1)},
    };
    // Adds each valid kind to the damaged files above, so success is compared as well as failure.
    for (const KindCase& kind : Kinds()) {
        files.emplace_back(kind.name, EncodeKind(kind));
    }
    for (const auto& [name, bytes] : files) {
        // Four targets: an accepted format, a format refused by default, the same one allowed, and
        // an ID that does not exist. Each file thus meets the different points at which an import
        // can end.
        for (const auto& [id, options] :
             {std::pair{kId, ImportOptions{}}, std::pair{kRgb565Id, ImportOptions{}},
              std::pair{kRgb565Id, kAllFormats}, std::pair{kAbsentId, ImportOptions{}}}) {
            SCOPED_TRACE(name + ", picture " + std::to_string(id));
            const auto fromFile = Load(TargetFirmware());
            const auto fromMemory = Load(TargetFirmware());
            const std::string path = WritePng("same.png", bytes);
            const auto fileResult = ImportPng(*fromFile, path, id, options);
            // The path is passed along although the bytes come from memory, because the messages
            // have to name the file in the same way.
            const auto memoryResult =
                ImportPngBytes(*fromMemory, bytes.data(), bytes.size(), path, id, options);
            EXPECT_EQ(memoryResult.has_value(), fileResult.has_value());
            EXPECT_EQ(testing::MessageOf(memoryResult), testing::MessageOf(fileResult));
            // The flag is read only after a success, so a failed import counts as false on both
            // sides.
            EXPECT_EQ(memoryResult && memoryResult->alphaIgnored,
                      fileResult && fileResult->alphaIgnored);
            EXPECT_EQ(BufferOf(*fromMemory), BufferOf(*fromFile));
        }
    }
}

// Pixel (x, y) as a word whose every channel lands on a step whatever the dither: red 16x,
// green 16y and blue 48 lie at least half a step below the next of both formats.
std::array<uint8_t, 4> StepPixel(uint32_t x, uint32_t y) {
    return {static_cast<uint8_t>(16 * x), static_cast<uint8_t>(16 * y), 0x30, 0xFF};
}
uint16_t StepWord(uint32_t format, uint32_t x, uint32_t y) {
    if (format == fixtures::kRgb565) {
        // RGB565 keeps 5, 6 and 5 bits, so 16x becomes 2x, 16y becomes 4y and 48 becomes 6. Pixel
        // (2, 3) gives 4 << 11 | 12 << 5 | 6 = 0x2186.
        return static_cast<uint16_t>((2 * x) << 11 | (4 * y) << 5 | 6);
    }
    // ARGB4444 keeps four bits of each channel, so the opaque alpha gives F, 16x gives x, 16y
    // gives y and 48 gives 3. Pixel (2, 3) gives 0xF233.
    return static_cast<uint16_t>(0xF003 | x << 8 | y << 4);
}

// Fills the padding with a known word, imports a picture whose colours give away their place, and
// then reads each word of the rows straight from the buffer. A word written to the wrong place or
// into the padding shows at once.
TEST_F(PngImport, WritesOnlyWidthWordsPerRowByTheStrideFormula) {
    constexpr uint32_t width = 3;
    constexpr uint32_t height = 4;
    constexpr uint16_t kPadding = 0xA5A5;
    // 11 and 7: an odd stride whose low bit is ignored, with and without padding words.
    for (const uint32_t format : {fixtures::kArgb4444, fixtures::kRgb565}) {
        for (const uint16_t stride : {uint16_t{10}, uint16_t{11}, uint16_t{7}}) {
            SCOPED_TRACE("format " + std::to_string(format) + ", stride " + std::to_string(stride));
            fixtures::FirmwareSpec spec;
            fixtures::PictureSpec picture(kId, width, height, format);
            picture.stride = stride;
            spec.pictures = {picture};
            fixtures::FirmwareLayout layout = fixtures::BuildFirmware(spec);
            // The pixel words follow 28 bytes after the start of the picture's record.
            const size_t pixels = layout.recordPos[0] + 28;
            // The stride is in bytes. 10 and 11 both give 5 words, two of them padding, and 7
            // gives 3, which is just the width.
            const uint32_t wordsPerRow = stride / 2;
            fixtures::FirmwareBytes file(0);
            file.bytes = layout.bytes;
            // Marks the words beyond the width. With a stride of 7 the inner loop has nothing to
            // do.
            for (uint32_t y = 0; y < height; ++y) {
                for (uint32_t x = width; x < wordsPerRow; ++x) {
                    file.PixelWord(layout.recordPos[0], stride, x, y, kPadding);
                }
            }
            const auto firmware = Load(file.bytes);

            std::vector<std::array<uint8_t, 4>> png;
            for (uint32_t y = 0; y < height; ++y) {
                for (uint32_t x = 0; x < width; ++x) {
                    png.push_back(StepPixel(x, y));
                }
            }
            const std::string path =
                WritePng("steps.png", fixtures::EncodeRgbaPng(width, height, png));
            ASSERT_TRUE(ImportPng(*firmware, path, kId, kAllFormats).has_value());

            const uint8_t* data = firmware->m_data.get();
            for (uint32_t y = 0; y < height; ++y) {
                for (uint32_t x = 0; x < wordsPerRow; ++x) {
                    // Reads past the picture's own addressing, at 2 * (y * wordsPerRow + x) bytes
                    // from the first pixel, so a mistake in that addressing cannot hide itself.
                    EXPECT_EQ(ReadLe16(data, pixels + 2 * (y * wordsPerRow + x)),
                              x < width ? StepWord(format, x, y) : kPadding)
                        << "word " << x << " of row " << y;
                }
            }
            // Starts from the file as it was and takes over only the picture's own block, already
            // checked above. Any other difference is then a byte changed outside the picture.
            std::vector<uint8_t> expected = file.bytes;
            std::memcpy(expected.data() + pixels, data + pixels, 2 * wordsPerRow * height);
            EXPECT_EQ(BufferOf(*firmware), expected) << "bytes outside the picture changed";
        }
    }
}

// At the top of the range the dither must not push a channel past its highest step and around to
// zero.
TEST_F(PngImport, OpaqueWhiteGivesAllOnes) {
    const auto firmware = Load(TargetFirmware());
    const std::vector<std::array<uint8_t, 4>> white(kWidth * kHeight, {255, 255, 255, 255});
    ASSERT_TRUE(ImportPng(*firmware,
                          WritePng("white.png", fixtures::EncodeRgbaPng(kWidth, kHeight, white)),
                          kId)
                    .has_value());
    EXPECT_EQ(WordsOf(*firmware->GetImage(kId)), std::vector<uint16_t>(kWidth * kHeight, 0xFFFF));
}

// What other tools write beside the pixels must change nothing about them.
TEST_F(PngImport, AncillaryChunksOfEveryKindAndSplitImageDataImportAsTheBareFile) {
    const std::vector<uint8_t> bare = fixtures::EncodePng(Colour("", fixtures::kPngRgba, 8).spec);
    // What the bare file gives. Every variant below must leave the very same bytes.
    const auto reference = Load(TargetFirmware());
    ASSERT_TRUE(ImportPng(*reference, WritePng("bare.png", bare), kId).has_value());

    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    // Gathers all kinds of chunk in one file, each once before and once after the image data, and
    // so also holds kinds that PNG expects no more than once.
    std::vector<uint8_t> all = bare;
    for (const fixtures::PngChunk& chunk : fixtures::AncillaryChunksOfEveryKind()) {
        std::vector<uint8_t> before = bare;
        fixtures::InsertChunkBefore(before, "IDAT", chunk.type, chunk.data);
        files.emplace_back(chunk.type + " before the image data", before);
        std::vector<uint8_t> after = bare;
        fixtures::InsertChunkBefore(after, "IEND", chunk.type, chunk.data);
        files.emplace_back(chunk.type + " after the image data", after);
        fixtures::InsertChunkBefore(all, "IDAT", chunk.type, chunk.data);
        fixtures::InsertChunkBefore(all, "IEND", chunk.type, chunk.data);
    }
    files.emplace_back("every kind twice", all);
    // Pieces of a single byte split even the header of the compressed stream, so the reader has to
    // join the data across chunks.
    for (const size_t piece : {size_t{1}, size_t{7}, size_t{64}}) {
        std::vector<uint8_t> split = all;
        fixtures::SplitImageData(split, piece);
        files.emplace_back("image data in chunks of " + std::to_string(piece), split);
    }
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const auto firmware = Load(TargetFirmware());
        const auto result = ImportPng(*firmware, WritePng("chunks.png", bytes), kId);
        ASSERT_TRUE(result.has_value()) << testing::MessageOf(result);
        EXPECT_EQ(BufferOf(*firmware), BufferOf(*reference));
    }
}

// Just under the largest length PNG permits, 2^31 - 1, so the reader's own limit has to refuse it
// and not a check for an impossible length.
constexpr uint32_t kHugeChunkLength = 0x7FFFFFF0;
constexpr size_t kHostileFileSize = 438;

// The message has to give the type, the claimed length and the limit, which is taken from the
// reader so that the test follows it.
std::string ChunkOverTheLimit(const std::string& type, uint32_t length) {
    return " is a damaged PNG file! (the " + type + " chunk claims " + std::to_string(length) +
           " bytes, more than the " + std::to_string(PngReader::kChunkLengthLimit) + " allowed)";
}

// A right-sized header, then a chunk that claims 2 GiB in a file of a few hundred bytes.
std::vector<uint8_t> ClaimsHugeChunk(const std::string& type) {
    // Only the chunk's length and type are written. The rest of the file is filler, far less than
    // the claim, and there is no checksum or image data after it.
    std::vector<uint8_t> png = fixtures::PngSignature();
    fixtures::AppendChunk(png, "IHDR", fixtures::IhdrData(kWidth, kHeight, 8, fixtures::kPngRgba));
    fixtures::AppendChunkHeader(png, type, kHugeChunkLength);
    png.resize(kHostileFileSize, 'x');
    return png;
}

// A whole RGBA file of the picture's size, with a complete chunk of `type` holding `length`
// bytes before its image data.
std::vector<uint8_t> WithChunkOfLength(const std::string& type, uint32_t length) {
    std::vector<uint8_t> png = RgbaOfSize(kWidth, kHeight);
    std::vector<uint8_t> data(length, 'x');
    // A text chunk begins with a keyword that ends in a zero byte. Eight bytes take in that zero,
    // so length must be at least 8.
    std::memcpy(data.data(), "Comment", 8);
    fixtures::InsertChunkBefore(png, "IDAT", type, data);
    return png;
}

// The claimed length alone must be enough for the refusal, with the message giving that length,
// whether the data is there or not. The import runs from a file and from memory, and both must say
// the same.
TEST_F(PngImport, AChunkLongerThanTheLimitIsRefusedFromItsHeader) {
    const uint32_t limit = PngReader::kChunkLengthLimit;
    // The file is whole up to its last chunk, which is replaced by a header with a huge claim.
    // This reaches the check made after the image data.
    const auto endClaimsHugeLength = [] {
        std::vector<uint8_t> png = RgbaOfSize(kWidth, kHeight);
        png.resize(fixtures::ChunkPosition(png, "IEND"));
        fixtures::AppendChunkHeader(png, "IEND", kHugeChunkLength);
        return png;
    };
    // Every ancillary kind that libpng would read into a buffer of the claimed length, an
    // unknown one, and the palette.
    std::vector<Refusal> refusals;
    for (const std::string type :
         {"tEXt", "zTXt", "iTXt", "iCCP", "sPLT", "eXIf", "prVt", "PLTE"}) {
        // The type is captured by value, because the function runs after this loop has ended.
        refusals.push_back({type, [type] { return ClaimsHugeChunk(type); }, kId,
                            ChunkOverTheLimit(type, kHugeChunkLength)});
    }
    // A type byte that is no letter appears as a question mark in the message. The file that is
    // complete but one byte over shows that the limit is exact and does not depend on data being
    // missing.
    refusals.insert(
        refusals.end(),
        {
            // Checked before the picture is looked up, as every chunk before the image data is.
            {"tEXt, absent ID", [] { return ClaimsHugeChunk("tEXt"); }, kAbsentId,
             ChunkOverTheLimit("tEXt", kHugeChunkLength)},
            {"type bytes that are no letters", [] { return ClaimsHugeChunk("t\x01\xffT"); }, kId,
             ChunkOverTheLimit("t??T", kHugeChunkLength)},
            {"IEND, after the image data", endClaimsHugeLength, kId,
             ChunkOverTheLimit("IEND", kHugeChunkLength)},
            {"whole file, one byte over", [=] { return WithChunkOfLength("tEXt", limit + 1); }, kId,
             ChunkOverTheLimit("tEXt", limit + 1)},
            // Image data is streamed, never held whole: its length alone is no reason to refuse.
            {"IDAT", [] { return ClaimsHugeChunk("IDAT"); }, kId,
             " is a damaged PNG file! (the file ends too early)"},
        });
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const auto firmware = Load(TargetFirmware());
        const auto before = BufferOf(*firmware);
        const std::vector<uint8_t> bytes = refusal.file();
        const std::string path = WritePng("hostile.png", bytes);
        const auto fromFile = ImportPng(*firmware, path, refusal.id);
        EXPECT_FALSE(fromFile.has_value());
        EXPECT_EQ(testing::MessageOf(fromFile), path + refusal.afterPath);
        // The same firmware can be used again, since the first import was refused and has to have
        // left it as it was.
        const auto fromMemory =
            ImportPngBytes(*firmware, bytes.data(), bytes.size(), path, refusal.id);
        EXPECT_EQ(testing::MessageOf(fromMemory), testing::MessageOf(fromFile));
        EXPECT_EQ(BufferOf(*firmware), before);
    }
}

// Together with the refusal of one byte more, this pins the limit down from both sides.
TEST_F(PngImport, AChunkOfExactlyTheLimitImports) {
    const auto firmware = Load(TargetFirmware());
    const std::string path =
        WritePng("limit.png", WithChunkOfLength("tEXt", PngReader::kChunkLengthLimit));
    const auto result = ImportPng(*firmware, path, kId);
    EXPECT_TRUE(result.has_value()) << testing::MessageOf(result);
}

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
// The peak resident memory of a child process that runs `work`, in KiB; -1 when `work` failed.
long PeakKibOfChild(const std::function<bool()>& work) {
    const pid_t child = ::fork();
    // The child leaves by _exit, so it neither runs the test program's exit handlers nor writes
    // out buffered output that it shares with the parent. It must not go on into the rest of the
    // tests.
    if (child == 0) {
        ::_exit(work() ? 0 : 1);
    }
    int status = 0;
    struct rusage usage {};
    // wait4 gives the usage of this one child, so the peaks of earlier children do not count. A
    // failed fork, an end by signal and a failed work all give -1.
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return -1;
    }
    return usage.ru_maxrss;
}
#endif

TEST_F(PngImport, AFileClaimingAHugeChunkIsRefusedWithoutAllocatingIt) {
    // Far below the 2 GiB that the chunk claims, far above what the test program itself needs.
#ifdef _WIN32
    GTEST_SKIP() << "measures a forked child's peak memory, and Windows cannot fork";
#elif defined(__EMSCRIPTEN__)
    GTEST_SKIP() << "measures a forked child's peak memory, and WebAssembly cannot fork";
#else
    // 256 MiB, an eighth of what the chunk claims.
    constexpr long kBoundKib = 256 * 1024;
    // Text, compressed text, a colour profile, an unknown chunk and the image data, which have
    // different ways through the reader.
    for (const std::string type : {"tEXt", "zTXt", "iCCP", "prVt", "IDAT"}) {
        SCOPED_TRACE(type);
        const std::string path = WritePng("hostile.png", ClaimsHugeChunk(type));
        // Makes sure that the file on disk is small, so that any large use of memory can come only
        // from the claim.
        ASSERT_EQ(fixtures::ReadFile(path).size(), kHostileFileSize);
        // Loading and importing happen in the child, so its peak takes in both. It reports success
        // only if the import was refused as damaged, which keeps a refusal for another reason from
        // passing.
        const long peakKib = PeakKibOfChild([&path] {
            const auto firmware = Load(TargetFirmware());
            const auto result = ImportPng(*firmware, path, kId);
            return !result.has_value() &&
                   testing::MessageOf(result).rfind(path + " is a damaged PNG file! (", 0) == 0;
        });
        ASSERT_GE(peakKib, 0) << "the import did not refuse the file";
        RecordProperty("peak_kib_" + type, std::to_string(peakKib));
        std::printf("Importing a %zu-byte PNG whose %s chunk claims %u bytes: peak %ld KiB\n",
                    kHostileFileSize, type.c_str(), kHugeChunkLength, peakKib);
        EXPECT_LT(peakKib, kBoundKib);
    }
#endif
}

// Compression level 0 stores the rows as they are, so the image data is at least as long as the
// pixels. Each row starts with filter type 0, and red and green repeat every 256 pixels.
std::vector<uint8_t> StoredRgba(uint32_t width, uint32_t height) {
    std::vector<uint8_t> rows;
    for (uint32_t y = 0; y < height; ++y) {
        rows.push_back(0);
        for (uint32_t x = 0; x < width; ++x) {
            rows.insert(rows.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y), 0x40, 0xFF});
        }
    }
    std::vector<uint8_t> png = fixtures::PngSignature();
    fixtures::AppendChunk(png, "IHDR", fixtures::IhdrData(width, height, 8, fixtures::kPngRgba));
    fixtures::AppendChunk(png, "IDAT", fixtures::CompressedRows(rows, 0));
    fixtures::AppendChunk(png, "IEND", {});
    return png;
}

TEST_F(PngImport, TheLargestPictureImportsFromOneImageDataChunkOverTheChunkLimit) {
    constexpr uint32_t kSide = 1024;
    fixtures::FirmwareSpec spec;
    spec.pictures = {{kId, kSide, kSide}};
    const auto firmware = Load(fixtures::BuildFirmware(spec).bytes);
    const std::vector<uint8_t> png = StoredRgba(kSide, kSide);
    // The test means something only if the file is larger than the limit. The rows alone are 1024
    // * 4097 = 4195328 bytes, all in one IDAT chunk.
    ASSERT_GT(png.size(), PngReader::kChunkLengthLimit);
    const auto result = ImportPng(*firmware, WritePng("largest.png", png), kId);
    ASSERT_TRUE(result.has_value()) << testing::MessageOf(result);
    const ImageRecord& picture = *firmware->GetImage(kId);
    // The last pixel of the last row shows that the data was read to its end. Its red and green
    // are 1023 cut to 8 bits, which is 255.
    EXPECT_EQ(picture.PixelWord(kSide - 1, kSide - 1),
              EncodeArgb4444(0xFF, 0xFF, 0xFF, 0x40, kSide - 1, kSide - 1));
}

TEST_F(PngImport, APngBeyondTheLargestPictureOrWhatFittingTakesIsRefusedInTheUsualOrder) {
    const std::string size = " is not the right size!";
    // These headers are one pixel beyond a limit, and the files have next to no image data. The
    // expected messages thus come from the checks of ID, format and size, and never from decoding.
    const std::vector<Refusal> refusals = {
        {"1025 wide", [] { return HeaderOfLargeImage(1025, kHeight); }, kId, size},
        {"1025 tall", [] { return HeaderOfLargeImage(kWidth, 1025); }, kId, size},
        {"1025 wide, absent ID", [] { return HeaderOfLargeImage(1025, 1); }, kAbsentId,
         " is trying to overwrite a non-existant image!"},
        {"1025 wide, other format", [] { return HeaderOfLargeImage(1025, 1); }, kUnknownLayoutId,
         " is trying to overwrite a non-semitransparent image!"},
        // Nothing beyond what fitting takes is decoded; fitting would take any smaller size, so
        // its refusal names the limit.
        {"16385 wide, fitted", [] { return HeaderOfLargeImage(16385, kHeight); }, kId,
         " is larger than 16384 pixels on a side!", kFitted},
        {"16385 tall, fitted", [] { return HeaderOfLargeImage(1, 16385); }, kId,
         " is larger than 16384 pixels on a side!", kFitted},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        const auto firmware = Load(TargetFirmware());
        const auto before = BufferOf(*firmware);
        const std::string path = WritePng("large.png", refusal.file());
        EXPECT_EQ(testing::MessageOf(ImportPng(*firmware, path, refusal.id, refusal.options)),
                  path + refusal.afterPath);
        EXPECT_EQ(BufferOf(*firmware), before);
    }
}

// A header within the reader's limits whose file is damaged before its pixel data is damaged,
// whatever its size; only a header beyond them is refused for its size.
TEST_F(PngImport, ADamagedPngOfTheLargestSideIsDamagedNotTooLarge) {
    constexpr uint32_t kLimit = PngReader::kSideLimit;
    const struct {
        uint32_t width, height;
        ErrorCode code;
    } cases[] = {{kLimit, 1, ErrorCode::kDamagedPng},
                 {1, kLimit, ErrorCode::kDamagedPng},
                 {kLimit + 1, 1, ErrorCode::kWrongSize},
                 {1, kLimit + 1, ErrorCode::kWrongSize}};
    // Each size is tried with a palette whose checksum is wrong, a fault that lies between the
    // header and the image data. At the limit that fault decides, and one pixel beyond it the size
    // does.
    for (const auto& c : cases) {
        std::vector<uint8_t> png = fixtures::PngSignature();
        fixtures::AppendChunk(png, "IHDR",
                              fixtures::IhdrData(c.width, c.height, 8, fixtures::kPngPalette));
        fixtures::AppendChunk(png, "PLTE", {1, 2, 3});
        fixtures::AppendChunk(png, "IDAT", fixtures::CompressedRows(std::vector<uint8_t>(5, 0)));
        fixtures::AppendChunk(png, "IEND", {});
        // Done once the file is complete. The palette is a critical chunk, so its wrong checksum
        // is an error and not something to pass over.
        fixtures::FlipChunkCrc(png, "PLTE");
        const auto firmware = Load(TargetFirmware());
        const auto imported = ImportPng(*firmware, WritePng("damaged.png", png), kId);
        ASSERT_FALSE(imported) << c.width << " x " << c.height;
        EXPECT_EQ(imported.error().code, c.code) << c.width << " x " << c.height;
    }
}

// Stretched, a PNG that differs from the picture in one side or in both fills it edge to edge:
// its left or top colour at one edge, its right or bottom colour at the other.
TEST_F(PngImport, AFittedPngOfAnotherWidthOrHeightIsScaledToThePicture) {
    constexpr std::array<uint8_t, 4> kRed{255, 0, 0, 255};
    constexpr std::array<uint8_t, 4> kBlue{0, 0, 255, 255};
    const struct {
        uint32_t width, height;
        bool splitAcross;  // red left of blue; else red above blue
    } cases[] = {{2, 1, true}, {2, kHeight, true}, {kWidth, 2, false}, {kWidth + 8, 2, false}};
    // Two cases have one side equal to the picture's and the others have neither. Between them the
    // PNG grows across, grows down, and shrinks across while growing down.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::vector<std::array<uint8_t, 4>> pixels;
        for (uint32_t y = 0; y < c.height; ++y) {
            for (uint32_t x = 0; x < c.width; ++x) {
                // Doubling the position avoids a rounded half: with a width of 2, column 0 is red
                // and column 1 is blue.
                const bool first = c.splitAcross ? 2 * x < c.width : 2 * y < c.height;
                pixels.push_back(first ? kRed : kBlue);
            }
        }
        const std::string path =
            WritePng("split.png", fixtures::EncodeRgbaPng(c.width, c.height, pixels));
        const auto firmware = Load(TargetFirmware());
        ASSERT_TRUE(ImportPng(*firmware, path, kId, kFitted));
        const ImageRecord& picture = *firmware->GetImage(kId);
        // Walks along the two opposite edges, down the sides for a split across and along top and
        // bottom for the other. The colours in between may be mixed and are not checked.
        for (uint32_t i = 0; i < (c.splitAcross ? kHeight : kWidth); ++i) {
            const uint32_t x = c.splitAcross ? 0 : i;
            const uint32_t y = c.splitAcross ? i : 0;
            // Opaque pure red in ARGB4444; the far edge below is opaque pure blue. Any mixing at
            // the edges would change these words.
            EXPECT_EQ(picture.PixelWord(x, y), 0xFF00) << x << ", " << y;
            const uint32_t farX = c.splitAcross ? kWidth - 1 : i;
            const uint32_t farY = c.splitAcross ? i : kHeight - 1;
            EXPECT_EQ(picture.PixelWord(farX, farY), 0xF00F) << farX << ", " << farY;
        }
    }
}

TEST_F(PngImport, AHeaderBeyondTheLimitsGivesItsSizeButNoPixels) {
    PngReader reader;
    const std::vector<uint8_t> png = HeaderOfLargeImage(16385, 3);
    ASSERT_TRUE(reader.OpenBytes(png.data(), png.size(), "large.png").has_value());
    // Reading the header succeeds even beyond the limit, so that a caller can state the size when
    // it refuses the PNG. Decoding the pixels afterwards is what fails.
    const Expected<PngHeader> header = reader.ReadHeader();
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->width, 16385u);
    EXPECT_EQ(header->height, 3u);
    const auto decoded = reader.DecodeArgb();
    EXPECT_FALSE(decoded.has_value());
    EXPECT_EQ(testing::MessageOf(decoded).rfind("large.png is a damaged PNG file! (", 0), 0u)
        << testing::MessageOf(decoded);
}

TEST_F(PngImport, ThePngTooLargeToFitIsRefusedWithTheLimitBesideTheSize) {
    const auto firmware = Load(TargetFirmware());
    // One side is over the limit and the other far below it. The reason must give both as they are
    // in the header.
    const std::string path = WritePng("huge.png", HeaderOfLargeImage(20000, 300));
    const auto refused = ImportPng(*firmware, path, kId, kFitted);
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(testing::MessageOf(refused), path + " is larger than 16384 pixels on a side!");
    EXPECT_EQ(testing::ReasonOf(refused),
              "The PNG is 20000 \u00D7 300 pixels; fitting takes PNGs of up to 16384 pixels on a "
              "side.");
}

// Half red and half blue, across a wide PNG or down a tall one.
PngSpec HalvedPng(uint32_t width, uint32_t height, bool interlaced, bool palette) {
    // The split runs across the longer side, and a square counts as wide. The same picture can
    // thus be had with either colour type, interlaced or not.
    PngSpec spec;
    spec.width = width;
    spec.height = height;
    spec.interlaced = interlaced;
    spec.colorType = palette ? fixtures::kPngPalette : fixtures::kPngRgba;
    if (palette) {
        spec.palette = {{255, 0, 0}, {0, 0, 255}};
    }
    // One sample per pixel for a palette index and four for RGBA. The product is formed as size_t
    // so that it cannot wrap in 32 bits.
    spec.samples.reserve(size_t{width} * height * (palette ? 1 : 4));
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const bool second = width >= height ? x >= width / 2 : y >= height / 2;
            if (palette) {
                spec.samples.push_back(second ? 1 : 0);
            } else {
                spec.samples.insert(spec.samples.end(), {uint16_t(second ? 0 : 255), 0,
                                                         uint16_t(second ? 255 : 0), 255});
            }
        }
    }
    return spec;
}

// A PNG larger than any picture, up to what fitting takes, is shrunk by whole steps as its rows
// are decoded, whatever its colour type and interlacing, and fitted from there.
TEST_F(PngImport, APngUpToTheLimitIsFittedFromItsRowsShrunkAsTheyAreDecoded) {
    const struct {
        const char* name;
        uint32_t width;
        uint32_t height;
        bool interlaced;
        bool palette;
    } cases[] = {
        {"16384 wide", 16384, 8, false, false},
        {"16384 wide, interlaced", 16384, 8, true, false},
        {"16384 tall, palette, interlaced", 8, 16384, true, true},
        {"3000 wide, palette", 3000, 5, false, true},
    };
    // At 8 x 8 the picture is tiny beside these PNGs: for one 16384 wide, a single column stands
    // for 2048 of the PNG's.
    fixtures::FirmwareSpec spec;
    spec.pictures = {{1, 8, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto firmware = Load(fixtures::BuildFirmware(spec).bytes);
        const std::string path =
            WritePng("large.png",
                     fixtures::EncodePng(HalvedPng(c.width, c.height, c.interlaced, c.palette)));
        const auto fitted = ImportPng(*firmware, path, 1, kFitted);
        ASSERT_TRUE(fitted.has_value()) << testing::MessageOf(fitted);
        const ImageRecord& picture = *firmware->GetImage(1);
        // Away from where the halves meet, each half's colour as it is.
        for (const uint32_t across : {0u, 1u, 6u, 7u}) {
            for (const uint32_t along : {0u, 3u, 7u}) {
                const bool wide = c.width >= c.height;
                // For a tall PNG the halves lie above each other, so the two positions change
                // places.
                const uint32_t x = wide ? across : along;
                const uint32_t y = wide ? along : across;
                EXPECT_EQ(picture.PixelWord(x, y), across < 4 ? 0xFF00 : 0xF00F)
                    << "pixel " << x << ", " << y;
            }
        }
    }
}

// Shrinking first by a whole step changes next to nothing of what fitting the whole PNG gives.
TEST_F(PngImport, ShrinkingAsItIsDecodedFitsAsTheWholePngWould) {
    constexpr uint32_t kWide = 2000;
    constexpr uint32_t kTall = 60;
    std::vector<std::array<uint8_t, 4>> pixels;
    for (uint32_t y = 0; y < kTall; ++y) {
        for (uint32_t x = 0; x < kWide; ++x) {
            // Each channel varies in its own way: red rises across, green down, blue changes in
            // stripes 50 columns wide, and alpha runs along the diagonals from 128 to 255. A
            // mistake in weighting by alpha or in either direction would then show.
            pixels.push_back({static_cast<uint8_t>(x * 255 / kWide), static_cast<uint8_t>(y * 4),
                              static_cast<uint8_t>((x / 50) % 2 ? 220 : 30),
                              static_cast<uint8_t>(128 + (x + y) % 128)});
        }
    }
    const std::vector<uint8_t> png = fixtures::EncodeRgbaPng(kWide, kTall, pixels);
    // Goes through the reader in its required order, open, header, pixels, with a new reader for
    // each run. Both results are then fitted to the same 40 x 6.
    const auto decode = [&png](uint32_t factor) {
        PngReader reader;
        EXPECT_TRUE(reader.OpenBytes(png.data(), png.size(), "wide.png").has_value());
        EXPECT_TRUE(reader.ReadHeader().has_value());
        Expected<ArgbPixels> decoded =
            factor > 1 ? reader.DecodeArgbShrunk(factor) : reader.DecodeArgb();
        EXPECT_TRUE(decoded.has_value()) << testing::MessageOf(decoded);
        return FitToSize(*decoded, 40, 6, FitWay::kStretch);
    };
    // A factor of 1 decodes the PNG whole. With 2 it is halved to 1000 x 30 first, and fitting
    // does the rest, from 25 columns to one instead of 50.
    const Expected<ArgbPixels> whole = decode(1);
    const Expected<ArgbPixels> shrunk = decode(2);
    ASSERT_TRUE(whole.has_value());
    ASSERT_TRUE(shrunk.has_value());
    int most = 0;
    for (size_t i = 0; i < size_t{40} * 6 * ArgbPixels::kBytesPerPixel; ++i) {
        // The bytes become int before they are subtracted, so the difference can be negative and
        // does not wrap.
        most = std::max(most, std::abs(whole->bytes[i] - shrunk->bytes[i]));
    }
    // Two steps of 255 leave room for rounding twice, but not for a shift or for a wrong weight.
    EXPECT_LE(most, 2);
}

// The picture as export writes it: every word decoded as the format decodes it, as {R, G, B, A},
// with the alpha given when the format stores none.
std::vector<std::array<uint8_t, 4>> DecodedPixels(const ImageRecord& picture, uint8_t alpha = 255) {
    // Gives the pixels in the order EncodeRgbaPng takes them, so the result can be written
    // straight to a PNG. The alpha argument has no effect on an ARGB4444 picture.
    std::vector<std::array<uint8_t, 4>> pixels;
    for (const uint16_t word : WordsOf(picture)) {
        const Argb8 c =
            picture.format == fixtures::kRgb565 ? DecodeRgb565(word) : DecodeArgb4444(word);
        pixels.push_back(
            {c.red, c.green, c.blue, picture.format == fixtures::kRgb565 ? alpha : c.alpha});
    }
    return pixels;
}

// A picture's own decoding, per format, comes back as the words it was, whether the unchanged
// picture is kept as it is or narrowed again: every colour of it is one the word stores exactly.
// An edited one is narrowed as without the option.
struct KeepCase {
    FormatCase format;
    // The alphas a PNG may have and still show the same picture, for a format that stores none;
    // nothing for one with alpha: its own decoded alpha is the only one.
    std::vector<std::optional<uint8_t>> sameWithAlpha;
    // Of {R, G, B, A}, each changed far off in one pixel in turn: the channels the format
    // stores.
    std::vector<size_t> editedChannels;
};

void PrintTo(const KeepCase& keep, std::ostream* out) {
    *out << keep.format.name;
}

class KeepingUnchanged : public PngImport, public ::testing::WithParamInterface<KeepCase> {};

TEST_P(KeepingUnchanged,
       AnUnchangedPictureKeepsItsWordsKeptOrNarrowedAgainAndAnEditedOneIsNarrowed) {
    const FormatCase& format = GetParam().format;
    // The same options as the format's own but for the one flag, so any difference between the two
    // imports comes from it.
    ImportOptions keep = format.options;
    keep.keepUnchangedPicture = true;
    const auto original = Load(TargetFirmware());
    const ImageRecord& picture = *original->GetImage(format.id);
    for (const std::optional<uint8_t> alpha : GetParam().sameWithAlpha) {
        SCOPED_TRACE(alpha ? std::to_string(*alpha) : "its own alpha");
        const std::string unchanged = WritePng(
            "same.png",
            fixtures::EncodeRgbaPng(kWidth, kHeight, DecodedPixels(picture, alpha.value_or(255))));
        const auto kept = Load(TargetFirmware());
        const auto result = ImportPng(*kept, unchanged, format.id, keep);
        ASSERT_TRUE(result.has_value()) << testing::MessageOf(result);
        // The report is still made when the picture is kept: a PNG with an alpha of 10 shows the
        // same RGB565 picture, but its alpha was dropped.
        EXPECT_EQ(result->alphaIgnored, alpha.value_or(255) != 255);
        EXPECT_EQ(BufferOf(*kept), BufferOf(*original));

        const auto narrowed = Load(TargetFirmware());
        // The same PNG without the option: each decoded colour is a step of the format, and the
        // dither has to leave it there.
        ASSERT_TRUE(ImportPng(*narrowed, unchanged, format.id, format.options).has_value());
        EXPECT_EQ(BufferOf(*narrowed), BufferOf(*original));
    }

    // One channel edited in one pixel, or in every pixel with the others as they were.
    for (const size_t channel : GetParam().editedChannels) {
        for (const bool everyPixel : {false, true}) {
            SCOPED_TRACE("channel " + std::to_string(channel) + " of R, G, B, A edited in " +
                         (everyPixel ? "every pixel" : "one pixel"));
            auto pixels = DecodedPixels(picture);
            // Either the whole picture or the single pixel 10, which is column 1 of row 1. In the
            // second case the loop runs once.
            for (size_t i = everyPixel ? 0 : kWidth + 1;
                 i < (everyPixel ? pixels.size() : kWidth + 2); ++i) {
                // Flipping the top bit moves the channel by 128, many steps in either format, so
                // the dither cannot bring the old word back.
                pixels[i][channel] ^= 0x80;
            }
            const std::string edited =
                WritePng("edited.png", fixtures::EncodeRgbaPng(kWidth, kHeight, pixels));
            const auto withOption = Load(TargetFirmware());
            const auto without = Load(TargetFirmware());
            ASSERT_TRUE(ImportPng(*withOption, edited, format.id, keep).has_value());
            ASSERT_TRUE(ImportPng(*without, edited, format.id, format.options).has_value());
            // One edited pixel is enough for the option to have no effect, and the result is then
            // that of a plain import. The next check makes sure that the edit reached the firmware
            // at all.
            EXPECT_EQ(BufferOf(*withOption), BufferOf(*without));
            EXPECT_NE(BufferOf(*withOption), BufferOf(*original));
        }
    }
}

// For ARGB4444 the missing value means the picture's own alpha, and alpha is among the edited
// channels.
INSTANTIATE_TEST_SUITE_P(PngImport, KeepingUnchanged,
                         ::testing::Values(KeepCase{kFormats[0], {std::nullopt}, {0, 1, 2, 3}},
                                           // The alpha is not stored, so a PNG that differs in
                                           // alpha alone shows the same picture.
                                           KeepCase{kFormats[1], {255, 10}, {0, 1, 2}}),
                         [](const ::testing::TestParamInfo<KeepCase>& info) {
                             return info.param.format.name;
                         });

TEST_F(PngImport, AnRgb565PictureReachingPastTheFileIsNeverWritten) {
    const std::vector<uint8_t> bytes =
        testing::Rgb565PictureCutByTheEnd(kRgb565Id, kWidth, kHeight);
    const auto firmware = Load(bytes);
    // The loader still gives the picture, so the import cannot refuse it as an unknown ID and has
    // to find out for itself that it does not fit the file.
    ASSERT_NE(firmware->GetImage(kRgb565Id), nullptr);
    const std::string path = WritePng("fits.png", RgbaOfSize(kWidth, kHeight));

    // The PNG has the right size and the format is allowed, which leaves the end of the file as
    // the reason to refuse.
    const auto chosen = ImportPng(*firmware, path, kRgb565Id, kAllFormats);
    EXPECT_FALSE(chosen.has_value());
    EXPECT_EQ(testing::MessageOf(chosen),
              path + " is trying to overwrite an image that reaches past the end of the firmware!");
    // Without RGB565 among the formats, the format is refused before the picture's end is looked
    // at.
    const auto byDefault = ImportPng(*firmware, path, kRgb565Id);
    EXPECT_EQ(testing::MessageOf(byDefault),
              path + " is trying to overwrite a non-semitransparent image!");
    EXPECT_EQ(BufferOf(*firmware), bytes);
}

}  // namespace
}  // namespace tessel
