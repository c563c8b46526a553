// Every picture on one sheet and back: each cell is what export writes for its picture, a sheet
// painted in some cells replaces exactly those pictures as Load PNG would, and a sheet or layout
// that does not fit the firmware changes nothing.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "png/PngExport.h"
#include "png/PngImport.h"
#include "png/PngReader.h"
#include "tests/ModelTestSupport.h"
#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/PngWriter.h"
#include "theme/SheetExport.h"
#include "theme/SheetImport.h"
#include "theme/SheetLayout.h"

namespace tessel {
namespace {

using fixtures::ArtworkPicture;
using fixtures::PictureSpec;
using testing::Load;

using Rgba = std::array<uint8_t, 4>;

// Wide enough pictures to need three rows of cells, one of them RGB565, one empty.
std::vector<PictureSpec> Pictures() {
    // The one picture in another format; the layout test on formats looks for its "RGB565" in the
    // layout's text.
    PictureSpec rgb565 = ArtworkPicture(5, 5, 30, 20);
    rgb565.format = fixtures::kRgb565;
    return {ArtworkPicture(1, 1, 1024, 10),
            ArtworkPicture(2, 2, 1024, 30),
            ArtworkPicture(3, 3, 1000, 40),
            PictureSpec(4, 0, 3),
            rgb565,
            ArtworkPicture(6, 6, 16, 16)};
}

// Builds the same bytes at each call, so a test can compare the loaded firmware with a fresh build
// to show that nothing in it changed.
std::vector<uint8_t> FirmwareBytes() {
    fixtures::FirmwareSpec spec;
    spec.pictures = Pictures();
    return fixtures::BuildFirmware(spec).bytes;
}

// Copies the whole image, so comparing two of these also finds a change outside the pictures.
std::vector<uint8_t> BytesOf(const FirmwareImage& firmware) {
    return std::vector<uint8_t>(firmware.m_data.get(), firmware.m_data.get() + firmware.m_size);
}

ArgbPixels Decoded(const std::string& path, uint32_t maxSide) {
    PngReader reader;
    // The limit is set before the header is read. Callers pass 65536 for a sheet, which is larger
    // than a single picture.
    reader.LimitSize(maxSide, maxSide);
    EXPECT_TRUE(reader.Open(path));
    EXPECT_TRUE(reader.ReadHeader());
    return reader.DecodeArgb().value();
}

ArgbPixels DecodedBytes(const std::vector<uint8_t>& png) {
    PngReader reader;
    EXPECT_TRUE(reader.OpenBytes(png.data(), png.size(), "png"));
    EXPECT_TRUE(reader.ReadHeader());
    return reader.DecodeArgb().value();
}

// The offset is computed in `size_t`, as the 32-bit product could wrap on a very wide image.
const uint8_t* PixelAt(const ArgbPixels& pixels, uint32_t x, uint32_t y) {
    return pixels.Row(y) + size_t{x} * ArgbPixels::kBytesPerPixel;
}

// An RGBA PNG of decoded pixels (A, R, G, B each).
std::vector<uint8_t> Encoded(const ArgbPixels& pixels) {
    std::vector<Rgba> rgba;
    for (uint32_t y = 0; y < pixels.height; ++y) {
        for (uint32_t x = 0; x < pixels.width; ++x) {
            // Decoded pixels start with alpha while the encoder wants it last: A 255, R 250, G 10,
            // B 10 becomes {250, 10, 10, 255}.
            const uint8_t* p = PixelAt(pixels, x, y);
            rgba.push_back({p[1], p[2], p[3], p[0]});
        }
    }
    return fixtures::EncodeRgbaPng(pixels.width, pixels.height, rgba);
}

// Gives each test its own loaded firmware and a path for the sheet. The layout is written beside
// the sheet under the same name with the ending .json, which is where the tests look for it.
class Sheet : public testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        m_firmware = Load(FirmwareBytes());
        m_sheet = PathOf("sheet.png");
    }
    ExportedSheet Export() {
        // Seven ids make five cells: picture 1 is asked for twice but gets one cell, and the empty
        // picture 4 gets none.
        const Expected<ExportedSheet> exported =
            ExportSheet(*m_firmware, {1, 2, 3, 4, 5, 6, 1}, PictureFormats::kAll, m_sheet);
        EXPECT_TRUE(exported) << testing::MessageOf(exported.error());
        return *exported;
    }
    std::unique_ptr<FirmwareImage> m_firmware;
    std::string m_sheet;
};

TEST_F(Sheet, EachCellIsWhatExportWritesOnATransparentGutter) {
    const ExportedSheet exported = Export();
    // Only the empty picture is reported as passed over; the repeated 1 is dropped without a word.
    ASSERT_EQ(exported.passedOver.size(), 1u);
    EXPECT_EQ(exported.passedOver[0].code, ErrorCode::kEmptyPicture);
    EXPECT_EQ(exported.passedOver[0].picture, 4u);
    const SheetLayout& layout = exported.layout;
    ASSERT_EQ(layout.cells.size(), 5u);
    EXPECT_LE(layout.width, kSheetRowWidth);
    // 1 alone (2 does not fit beside it), then 2 with 3, then 5 and 6.
    const auto at = [](const SheetCell& cell) { return std::pair{cell.x, cell.y}; };
    // The second row starts below picture 1, which is 10 high, plus one gutter.
    constexpr uint32_t kSecondRow = 10 + kSheetGutter;
    EXPECT_EQ(at(layout.cells[0]), (std::pair{0u, 0u}));
    EXPECT_EQ(at(layout.cells[1]), (std::pair{0u, kSecondRow}));
    EXPECT_EQ(at(layout.cells[2]), (std::pair{1024 + kSheetGutter, kSecondRow}));
    // A row is as high as its tallest cell, so picture 3 with its 40 counts here and not picture 2
    // with its 30. With a gutter of 2 the rows start at 0, 12 and 54.
    constexpr uint32_t kThirdRow = kSecondRow + 40 + kSheetGutter;
    EXPECT_EQ(at(layout.cells[3]), (std::pair{0u, kThirdRow}));
    EXPECT_EQ(at(layout.cells[4]), (std::pair{30 + kSheetGutter, kThirdRow}));

    const ArgbPixels sheet = Decoded(m_sheet, 1u << 16);
    ASSERT_EQ(sheet.width, layout.width);
    ASSERT_EQ(sheet.height, layout.height);
    // One flag for each pixel of the sheet, set for those a cell covers. The pixels left over are
    // the gutters, the space below cells shorter than their row, and the unused ends of rows.
    std::vector<bool> inCell(size_t{sheet.width} * sheet.height, false);
    for (const SheetCell& cell : layout.cells) {
        SCOPED_TRACE("picture " + std::to_string(cell.id));
        // The reference is the PNG that exporting this picture alone gives, decoded by the same
        // reader as the sheet.
        const ArgbPixels exportedPng = DecodedBytes(
            EncodePicturePng(
                ResolvePicture(std::as_const(*m_firmware), cell.id, PictureFormats::kAll), "png")
                .value());
        // Checked before the rows are compared, because the comparison reads `cell.width` pixels
        // from each row of the exported picture.
        ASSERT_EQ(exportedPng.width, cell.width);
        for (uint32_t y = 0; y < cell.height; ++y) {
            ASSERT_EQ(std::memcmp(PixelAt(sheet, cell.x, cell.y + y), exportedPng.Row(y),
                                  size_t{cell.width} * ArgbPixels::kBytesPerPixel),
                      0)
                << "row " << y;
            for (uint32_t x = 0; x < cell.width; ++x) {
                inCell[size_t{cell.y + y} * sheet.width + cell.x + x] = true;
            }
        }
    }
    for (uint32_t y = 0; y < sheet.height; ++y) {
        for (uint32_t x = 0; x < sheet.width; ++x) {
            if (!inCell[size_t{y} * sheet.width + x]) {
                // Only alpha is checked: the colour of a fully transparent pixel is not seen.
                ASSERT_EQ(PixelAt(sheet, x, y)[0], 0) << "the gutter at " << x << ", " << y;
            }
        }
    }
    // Reads back the layout file on disk, since that and not the returned structure is what an
    // import works from.
    const Expected<SheetLayout> written =
        ParseLayout(fixtures::AsString(fixtures::ReadFile(PathOf("sheet.json"))), "sheet.json");
    ASSERT_TRUE(written) << testing::MessageOf(written.error());
    EXPECT_EQ(written->cells.size(), layout.cells.size());
    EXPECT_EQ(written->height, layout.height);
}

// Its layout would be renamed over it, and the sheet reported as written would be gone.
TEST_F(Sheet, ASheetNamedAsItsLayoutWouldBeIsRefusedWithNothingWritten) {
    // The second spelling matters on file systems that ignore case, where sheet.JSON and
    // sheet.json are one file.
    for (const char* name : {"sheet.json", "sheet.JSON"}) {
        SCOPED_TRACE(name);
        const std::string path = PathOf(name);
        const Expected<ExportedSheet> exported =
            ExportSheet(*m_firmware, {1, 2, 3}, PictureFormats::kAll, path);
        ASSERT_FALSE(exported);
        EXPECT_EQ(exported.error().code, ErrorCode::kSheetNamedLikeLayout);
        EXPECT_EQ(exported.error().path, path);
        // Nothing was exported before in this test, so the folder starts out empty and each
        // refusal has to keep it so.
        EXPECT_TRUE(std::filesystem::is_empty(m_folder));
    }
}

TEST_F(Sheet, APaintedSheetReplacesExactlyThePaintedPicturesAsLoadPngWould) {
    const ExportedSheet exported = Export();
    // Importing the sheet just as it was exported must find every cell unchanged, the RGB565 one
    // included, and leave the firmware byte for byte the same.
    const Expected<ImportedSheet> untouched = ImportSheet(*m_firmware, m_sheet, {});
    ASSERT_TRUE(untouched) << testing::MessageOf(untouched.error());
    for (const SheetCellOutcome& cell : untouched->cells) {
        EXPECT_FALSE(cell.replaced) << cell.id;
    }
    EXPECT_EQ(BytesOf(*m_firmware), FirmwareBytes());

    // Paint a stroke across picture 3 and one pixel of the RGB565 picture 5.
    ArgbPixels sheet = Decoded(m_sheet, 1u << 16);
    // Cells are numbered without the empty picture 4, so index 2 is picture 3 and index 3 is
    // picture 5.
    const SheetCell& three = exported.layout.cells[2];
    const SheetCell& five = exported.layout.cells[3];
    for (uint32_t x = 0; x < three.width; ++x) {
        uint8_t* pixel = sheet.bytes.get() + (size_t{three.y + 7} * sheet.width + three.x + x) *
                                                 ArgbPixels::kBytesPerPixel;
        // Bytes are in the order A, R, G, B, so this is an opaque red.
        pixel[0] = 255;
        pixel[1] = 250;
        pixel[2] = 10;
        pixel[3] = 10;
    }
    uint8_t* dot = sheet.bytes.get() +
                   (size_t{five.y + 3} * sheet.width + five.x + 4) * ArgbPixels::kBytesPerPixel;
    // Byte 2 is green. Flipping all its bits makes sure the change survives the 6 bits RGB565
    // keeps: 0x40 becomes 0xBF, which is 16 against 47 after dropping two bits. A change in the
    // lowest bits alone could vanish.
    dot[2] ^= 0xFF;
    fixtures::WriteFile(m_sheet, Encoded(sheet));

    // What Load PNG makes of each painted cell.
    const auto loaded = Load(FirmwareBytes());
    // Cuts each painted cell out of the sheet and imports it alone into a second copy of the
    // firmware, which then serves as the expected result.
    for (const SheetCell* cell : {&three, &five}) {
        ArgbPixels pixels;
        pixels.width = cell->width;
        pixels.height = cell->height;
        pixels.bytes.reset(new uint8_t[size_t{cell->width} * cell->height * 4]);
        for (uint32_t y = 0; y < cell->height; ++y) {
            // Copied row by row, because a row of the sheet is `sheet.width` pixels long and one
            // of the cut-out only `cell->width`.
            std::memcpy(pixels.bytes.get() + size_t{y} * cell->width * 4,
                        PixelAt(sheet, cell->x, cell->y + y), size_t{cell->width} * 4);
        }
        const std::vector<uint8_t> png = Encoded(pixels);
        // Allows the same formats as `Export` does, so both ways work on the same set.
        ImportOptions everyFormat;
        everyFormat.formats = PictureFormats::kAll;
        ASSERT_TRUE(ImportPngBytes(*loaded, png.data(), png.size(), "cell", cell->id, everyFormat));
    }

    // The caller that keeps the words for an undo is told of exactly those, while they hold
    // their words still.
    std::vector<uint32_t> told;
    // The callback is given all the pictures about to be replaced, and runs before the first of
    // them is written: inside it the firmware still equals a fresh build.
    const Expected<ImportedSheet> imported =
        ImportSheet(*m_firmware, m_sheet, {}, {}, [&](const std::vector<PictureTarget>& replacing) {
            EXPECT_EQ(BytesOf(*m_firmware), FirmwareBytes());
            for (const PictureTarget& target : replacing) {
                told.push_back(target.id);
            }
        });
    ASSERT_TRUE(imported) << testing::MessageOf(imported.error());
    std::vector<uint32_t> replaced;
    for (const SheetCellOutcome& cell : imported->cells) {
        if (cell.replaced) {
            replaced.push_back(cell.id);
        }
    }
    EXPECT_EQ(replaced, (std::vector<uint32_t>{3, 5}));
    // Equal lists also show that no picture was announced twice or announced and then left alone.
    EXPECT_EQ(told, replaced);
    // Compares the entire firmware, so the two ways must agree on everything they write, not just
    // on the pixels of the painted pictures.
    EXPECT_EQ(BytesOf(*m_firmware), BytesOf(*loaded));
}

TEST_F(Sheet, ASheetOrLayoutThatDoesNotFitTheFirmwareChangesNothing) {
    // Called for the two files it writes, the good sheet and layout that the cases below spoil one
    // at a time.
    Export();
    const std::vector<uint8_t> sheetBytes = fixtures::ReadFile(m_sheet);
    const std::string layoutPath = PathOf("sheet.json");
    const std::string layout = fixtures::AsString(fixtures::ReadFile(layoutPath));
    // Changes the first match only. The text must occur in the layout: if `find` came back with
    // npos, `replace` would throw, so a case cannot quietly run with an unchanged layout.
    const auto replaced = [&layout](const std::string& from, const std::string& to) {
        std::string text = layout;
        return text.replace(text.find(from), from.size(), to);
    };
    const ArgbPixels decoded = Decoded(m_sheet, 1u << 16);
    ArgbPixels wider;
    wider.width = decoded.width + 1;
    wider.height = decoded.height;
    // The trailing parentheses zero the buffer, giving a valid, fully transparent sheet whose only
    // difference that matters is one extra column.
    wider.bytes.reset(new uint8_t[size_t{wider.width} * wider.height * 4]());
    // Each case pairs one spoiled file with a good one, so the error code shows which check
    // refused it. In the case outside the sheet, picture 6 is 16 wide and moves from x 32 to 2020,
    // so it would end at 2036, past the right edge.
    const struct {
        const char* what;
        std::vector<uint8_t> sheet;
        std::string layout;
        ErrorCode code;
        // The picture the error names: the id asked for when the firmware lacks it, as with 66,
        // and empty when the fault is in the sheet or layout as a whole.
        std::optional<uint32_t> picture;
    } cases[] = {
        {"a sheet of another size", Encoded(wider), layout, ErrorCode::kSheetSizeDiffers, {}},
        {"no PNG", fixtures::ReadFile(layoutPath), layout, ErrorCode::kNotPng, {}},
        {"a cell of a picture the firmware lacks", sheetBytes,
         replaced("{\"id\":6,", "{\"id\":66,"), ErrorCode::kCellNoPicture, 66},
        {"a cell of another size than its picture", sheetBytes,
         replaced("\"width\":16,\"height\":16", "\"width\":16,\"height\":15"),
         ErrorCode::kCellWrongSize, 6},
        {"a cell of another format than its picture", sheetBytes,
         replaced("\"RGB565\"", "\"ARGB4444\""), ErrorCode::kCellWrongFormat, 5},
        {"a cell outside the sheet",
         sheetBytes,
         replaced("{\"id\":6,\"x\":32", "{\"id\":6,\"x\":2020"),
         ErrorCode::kSheetLayoutMalformed,
         {}},
        {"one picture in two cells",
         sheetBytes,
         replaced("{\"id\":6,", "{\"id\":3,"),
         ErrorCode::kSheetLayoutMalformed,
         {}},
        {"a layout that is not JSON",
         sheetBytes,
         "{\"version\": 1",
         ErrorCode::kSheetLayoutNotJson,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are written anew for every case, so nothing spoiled by one case reaches the
        // next.
        fixtures::WriteFile(m_sheet, c.sheet);
        fixtures::WriteFile(layoutPath, {c.layout.begin(), c.layout.end()});
        const Expected<ImportedSheet> imported = ImportSheet(*m_firmware, m_sheet, {});
        ASSERT_FALSE(imported);
        // Compared as integers so that a mismatch prints readable numbers, followed by the error's
        // own words.
        EXPECT_EQ(static_cast<int>(imported.error().code), static_cast<int>(c.code))
            << texts::MessageWithDetail(imported.error(), texts::AsWritten());
        EXPECT_EQ(imported.error().picture, c.picture);
        // The same loaded firmware goes through all cases, so it is checked after each to tie a
        // change to the case that made it.
        EXPECT_EQ(BytesOf(*m_firmware), FirmwareBytes());
    }
    // The last case left the good sheet in place, so the missing layout is the only thing wrong,
    // and the error has to name the layout's path and not the sheet's.
    std::filesystem::remove(layoutPath);
    const Expected<ImportedSheet> noLayout = ImportSheet(*m_firmware, m_sheet, {});
    ASSERT_FALSE(noLayout);
    EXPECT_EQ(noLayout.error().code, ErrorCode::kCannotOpen);
    EXPECT_EQ(noLayout.error().path, layoutPath);
}

}  // namespace
}  // namespace tessel
