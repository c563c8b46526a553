/*
 * Exports firmware pictures as PNG files and checks the bytes written, the pixels read back and
 * the messages of refusals. ExportFirmware builds the input, Load turns it into a firmware, and
 * ExportPng writes into the folder of the test fixture. The result is then judged in one of two
 * ways: ExpectPngShows decodes the file and compares it with the words in the firmware, while the
 * round-trip tests import the file into the same firmware and compare its whole buffer with a
 * copy. That copy has to be taken before the import, which writes into the buffer.
 */
#include <gtest/gtest.h>

#include "pixels/Argb4444.h"
#include "pixels/Rgb565.h"
#include "png/PngExport.h"
#include "png/PngImport.h"
#include "png/PngReader.h"
#include "tests/PngTestSupport.h"

namespace tessel {
namespace {

using testing::Load;

// The refusal test also asks for picture 99, so that id must stay out of the firmware built below.
constexpr uint32_t kId = 12;
constexpr uint32_t kRgb565Id = 41;
constexpr uint32_t kUnknownLayoutId = 42;
constexpr uint32_t kEmptyId = 5;
constexpr uint32_t kEmptyRgb565Id = 6;
constexpr uint32_t kWidth = 7;
constexpr uint32_t kHeight = 5;
constexpr size_t kBitDepthOffset = 24;  // in the file: signature, IHDR length, type, size
constexpr size_t kColorTypeOffset = 25;

std::vector<uint8_t> ExportFirmware() {
    fixtures::FirmwareSpec spec;
    fixtures::PictureSpec picture(kId, kWidth, kHeight);
    picture.stride = 2 * kWidth + 6;  // padding that must not leak into the PNG
    for (uint32_t i = 0; i < kWidth * kHeight; ++i) {
        // The cast wraps: i = 14 gives 14 * 0x0F1D + 0x3000 = 0x10396, stored as 0x0396. The
        // factor is odd, so the 35 words still all differ and a pixel written to the wrong place
        // shows up.
        picture.words.push_back(static_cast<uint16_t>(i * 0x0F1D + 0x3000));
    }
    fixtures::PictureSpec rgb565(kRgb565Id, kWidth, kHeight, fixtures::kRgb565);
    rgb565.stride = 2 * kWidth + 2;
    for (uint32_t i = 0; i < kWidth * kHeight; ++i) {
        rgb565.words.push_back(static_cast<uint16_t>(i * 0x1F3B + 0x0841));
    }
    // One picture for each way an export can go: two that can be written, one empty by its width,
    // one of layout 2, which neither choice of formats accepts, and one empty by its height.
    spec.pictures = {picture,
                     rgb565,
                     {kEmptyId, 0, 4},
                     {kUnknownLayoutId, kWidth, kHeight, 2},
                     {kEmptyRgb565Id, 3, 0, fixtures::kRgb565}};
    return fixtures::BuildFirmware(spec).bytes;
}

class PngExport : public testing::PngFolderTest {};

// The file at `path` is an 8-bit PNG of the colour type given holding, at every pixel, what
// `decode` makes of the picture's word there.
void ExpectPngShows(const std::string& path, const ImageRecord& picture, int colorType,
                    Argb8 (*decode)(uint16_t)) {
    const auto file = fixtures::ReadFile(path);
    // Fatal, because the two lines after it index bytes 24 and 25. A fatal check ends this helper
    // and not the test that called it.
    ASSERT_GT(file.size(), kColorTypeOffset);
    // Bit depth and colour type are taken from the raw file, because the decoded pixels have four
    // channels whether the file was RGB or RGBA.
    EXPECT_EQ(file[kBitDepthOffset], 8);
    EXPECT_EQ(file[kColorTypeOffset], colorType);

    PngReader reader;
    ASSERT_TRUE(reader.Open(path).has_value());
    const Expected<PngHeader> header = reader.ReadHeader();
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->width, picture.width);
    EXPECT_EQ(header->height, picture.height);
    const Expected<ArgbPixels> decoded = reader.DecodeArgb();
    ASSERT_TRUE(decoded.has_value());
    const ArgbPixels& pixels = *decoded;
    for (uint32_t y = 0; y < picture.height; ++y) {
        for (uint32_t x = 0; x < picture.width; ++x) {
            const Argb8 shown = decode(picture.PixelWord(x, y));
            // A decoded pixel is laid out alpha first, then red, green and blue, unlike the RGBA
            // order inside the PNG.
            const uint8_t* read = pixels.Row(y) + x * ArgbPixels::kBytesPerPixel;
            EXPECT_EQ((std::array<uint8_t, 4>{read[0], read[1], read[2], read[3]}),
                      (std::array<uint8_t, 4>{shown.alpha, shown.red, shown.green, shown.blue}))
                << "pixel " << x << "," << y;
        }
    }
}

TEST_F(PngExport, WritesAn8BitRgbaPngOfThePictureAsThePreviewDecodesIt) {
    const auto firmware = Load(ExportFirmware());
    const std::string path = PathOf("pic12.png");
    const auto result = ExportPng(*firmware, kId, path);
    ASSERT_TRUE(result.has_value()) << testing::MessageOf(result);
    ExpectPngShows(path, *firmware->GetImage(kId), fixtures::kPngRgba, DecodeArgb4444);
}

TEST_F(PngExport, ExportThenImportOfAnUneditedPictureChangesNothing) {
    const auto firmware = Load(ExportFirmware());
    const std::string path = PathOf("pic12.png");
    ASSERT_TRUE(ExportPng(*firmware, kId, path).has_value());
    // The copy covers the whole firmware, so a change to row padding or to another picture fails
    // the test as well.
    const std::vector<uint8_t> before(firmware->m_data.get(),
                                      firmware->m_data.get() + firmware->m_size);
    ASSERT_TRUE(ImportPng(*firmware, path, kId, ImportOptions{true}).has_value());
    EXPECT_EQ(
        std::vector<uint8_t>(firmware->m_data.get(), firmware->m_data.get() + firmware->m_size),
        before);
}

// Loaded back as the window loads a file (every pixel narrowed again), an exported picture keeps
// every word in each mode, classic included.
TEST_F(PngExport, ExportThenLoadWithEveryModeKeepsEveryWord) {
    for (const uint32_t id : {kId, kRgb565Id}) {
        for (const DitherMode mode : kDitherModes) {
            SCOPED_TRACE(std::to_string(id) + " " + DitherModeName(mode));
            // Loaded anew for each mode, so that words changed under one mode cannot carry over
            // into the next.
            const auto firmware = Load(ExportFirmware());
            const std::string path = PathOf("pic.png");
            ASSERT_TRUE(ExportPng(*firmware, id, path, PictureFormats::kAll).has_value());
            const std::vector<uint8_t> before(firmware->m_data.get(),
                                              firmware->m_data.get() + firmware->m_size);
            // The first option, which keeps unchanged pictures, is off: with it on, a match could
            // leave the words alone and the dither mode would go untested.
            const ImportOptions options{false, PictureFormats::kAll, mode};
            ASSERT_TRUE(ImportPng(*firmware, path, id, options).has_value());
            EXPECT_EQ(std::vector<uint8_t>(firmware->m_data.get(),
                                           firmware->m_data.get() + firmware->m_size),
                      before);
        }
    }
}

TEST_F(PngExport, ReplacesAnExistingFile) {
    const auto firmware = Load(ExportFirmware());
    // The old file is far longer than a PNG of 7 x 5 pixels, whose rows come to 5 * (1 + 4 * 7) =
    // 145 bytes before compression. Had the export written over the start without cutting the
    // rest, the size would still be 100000.
    const std::string path = WritePng("pic12.png", std::vector<uint8_t>(100000, 0x55));
    ASSERT_TRUE(ExportPng(*firmware, kId, path).has_value());
    const auto file = fixtures::ReadFile(path);
    EXPECT_LT(file.size(), 100000u);
    EXPECT_EQ(std::vector<uint8_t>(file.begin(), file.begin() + 8), fixtures::PngSignature());
}

TEST_F(PngExport, WritesAnRgb565PictureAsAn8BitRgbPngWhenAllFormatsAreChosen) {
    const auto firmware = Load(ExportFirmware());
    const std::string path = PathOf("pic41.png");
    const auto result = ExportPng(*firmware, kRgb565Id, path, PictureFormats::kAll);
    ASSERT_TRUE(result.has_value()) << testing::MessageOf(result);

    // No alpha to write: RGB, read back opaque.
    ExpectPngShows(path, *firmware->GetImage(kRgb565Id), fixtures::kPngRgb, DecodeRgb565);

    // An ARGB4444 picture is written as before whatever is chosen.
    const std::string argb = PathOf("pic12.png");
    // Written without naming any formats, to show that the default treats an ARGB4444 picture just
    // as kAll does.
    const std::string argbByDefault = PathOf("default.png");
    ASSERT_TRUE(ExportPng(*firmware, kId, argb, PictureFormats::kAll).has_value());
    ASSERT_TRUE(ExportPng(*firmware, kId, argbByDefault).has_value());
    EXPECT_EQ(fixtures::ReadFile(argb), fixtures::ReadFile(argbByDefault));
}

TEST_F(PngExport, ExportThenImportOfAnUneditedRgb565PictureChangesNothing) {
    const auto firmware = Load(ExportFirmware());
    const std::string path = PathOf("pic41.png");
    ASSERT_TRUE(ExportPng(*firmware, kRgb565Id, path, PictureFormats::kAll).has_value());
    const std::vector<uint8_t> before(firmware->m_data.get(),
                                      firmware->m_data.get() + firmware->m_size);
    const auto result =
        ImportPng(*firmware, path, kRgb565Id, ImportOptions{true, PictureFormats::kAll});
    ASSERT_TRUE(result.has_value()) << testing::MessageOf(result);
    // The exported file is RGB, so the import has no alpha to drop and must not report that it
    // did.
    EXPECT_FALSE(result->alphaIgnored);
    EXPECT_EQ(
        std::vector<uint8_t>(firmware->m_data.get(), firmware->m_data.get() + firmware->m_size),
        before);
}

// Every case writes to the same path, so a file left behind by one refusal fails that case at
// once. Picture 41 is refused here under kArgb4444Only although the same picture exports under
// kAll, and picture 42 gets a different message under each choice.
TEST_F(PngExport, RefusesWhatCannotBeWrittenAndLeavesNoFile) {
    const auto firmware = Load(ExportFirmware());
    const std::string path = PathOf("out.png");
    const struct {
        uint32_t id;
        PictureFormats formats;
        std::string message;
    } refusals[] = {
        {99, PictureFormats::kArgb4444Only, "There is no picture 99!"},
        {kRgb565Id, PictureFormats::kArgb4444Only, "Picture 41 is not an ARGB4444 picture!"},
        {kEmptyId, PictureFormats::kArgb4444Only,
         "Picture 5 is empty and cannot be written as a PNG!"},
        {kUnknownLayoutId, PictureFormats::kArgb4444Only, "Picture 42 is not an ARGB4444 picture!"},
        {99, PictureFormats::kAll, "There is no picture 99!"},
        {kUnknownLayoutId, PictureFormats::kAll,
         "Picture 42 is neither an ARGB4444 nor an RGB565 picture!"},
        {kEmptyRgb565Id, PictureFormats::kAll,
         "Picture 6 is empty and cannot be written as a PNG!"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.id);
        const auto result = ExportPng(*firmware, refusal.id, path, refusal.formats);
        EXPECT_FALSE(result.has_value());
        EXPECT_EQ(testing::MessageOf(result), refusal.message);
        EXPECT_FALSE(std::filesystem::exists(path));
    }

    const std::string nowhere = PathOf("no such folder/out.png");
    const auto result = ExportPng(*firmware, kId, nowhere);
    EXPECT_FALSE(result.has_value());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // What follows the bracket is the system's own reason, which differs between platforms.
    EXPECT_EQ(testing::MessageOf(result).rfind("Could not write " + nowhere + "! (", 0), 0u)
        << testing::MessageOf(result);
    EXPECT_EQ(testing::ReasonOf(result), "") << "the message holds the reason, which is shown once";
}

TEST_F(PngExport, AnRgb565PictureReachingPastTheFileIsNeverRead) {
    const auto firmware = Load(testing::Rgb565PictureCutByTheEnd(kRgb565Id, kWidth, kHeight));
    // The picture's record is found, so the refusal below concerns its pixels and not a missing
    // id.
    ASSERT_NE(firmware->GetImage(kRgb565Id), nullptr);
    const std::string path = PathOf("out.png");
    const auto result = ExportPng(*firmware, kRgb565Id, path, PictureFormats::kAll);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(testing::MessageOf(result), "Picture 41 reaches past the end of the firmware!");
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace tessel
