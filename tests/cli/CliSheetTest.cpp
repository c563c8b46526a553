// Sheets from the command line: export-sheet puts every picture on one PNG with its layout
// beside it, import-sheet takes back exactly the cells that were painted, and a sheet that does
// not fit is refused with nothing written.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "png/PngReader.h"
#include "tests/cli/CliTestSupport.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::RunCli;

using Rgba = std::array<uint8_t, 4>;

// The sheet's pixels as R, G, B, A.
std::vector<Rgba> SheetPixels(const std::string& path, uint32_t& width, uint32_t& height) {
    // Decodes the whole file through the program's own PngReader. The EXPECT calls only record a
    // failure and carry on, so value() is still reached after a file that did not open.
    PngReader reader;
    reader.LimitSize(1u << 16, 1u << 16);
    EXPECT_TRUE(reader.Open(path));
    EXPECT_TRUE(reader.ReadHeader());
    const ArgbPixels pixels = reader.DecodeArgb().value();
    width = pixels.width;
    height = pixels.height;
    std::vector<Rgba> rgba;
    // The decoder stores alpha first and the PNG encoder used below takes it last: bytes {255, 9,
    // 8, 7} become {9, 8, 7, 255}.
    for (size_t i = 0; i < size_t{width} * height; ++i) {
        const uint8_t* p = pixels.bytes.get() + i * ArgbPixels::kBytesPerPixel;
        rgba.push_back({p[1], p[2], p[3], p[0]});
    }
    return rgba;
}

class CliSheet : public testing::CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        WriteFirmware(testing::CliFirmwareSpec());
        m_sheet = PathOf("sheet.png");
        m_layout = PathOf("sheet.json");
    }
    std::string m_sheet;
    std::string m_layout;
};

TEST_F(CliSheet, ImportTakesBackExactlyThePaintedCells) {
    // Four of the table's seven rows reach the sheet: 9 has no picture, 5 is empty, and the two
    // rows of 7 give one cell. The empty picture earns a line on standard error, yet the status
    // stays 0.
    const CliRun exported = RunCli({"export-sheet", m_firmware, "-o", m_sheet, "--all-formats"});
    ASSERT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out, "Wrote a sheet of 4 pictures to " + m_sheet + " and its layout to " +
                                m_layout + "\n");
    EXPECT_EQ(exported.err, "Picture 5 is empty and cannot be written as a PNG!\n");

    // An untouched sheet must be a no-op: no picture is reported and the firmware keeps its bytes,
    // even though no -o was given.
    const std::vector<uint8_t> firmware = FirmwareBytes();
    const CliRun unchanged = RunCli({"import-sheet", m_firmware, m_sheet});
    EXPECT_EQ(unchanged.status, 0) << unchanged.err;
    EXPECT_EQ(unchanged.out, "");
    EXPECT_EQ(FirmwareBytes(), firmware);

    // The cells lie left to right in table order, 2 pixels apart: 7 (3 x 4), 3 (5 x 2), 41
    // (3 x 3), 12 (6 x 6). Paint the first pixel of 3 and of 12.
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Rgba> pixels = SheetPixels(m_sheet, width, height);
    // The widths and gaps add up to 23. The indexes below rest on this, because in the top row a
    // pixel's index is its column.
    ASSERT_EQ(width, 3 + 2 + 5 + 2 + 3 + 2 + 6u);
    // Column 3 + 2 = 5 is where picture 3 begins; column 17, painted next, is where picture 12
    // begins.
    pixels[5] = {9, 9, 9, 255};
    pixels[3 + 2 + 5 + 2 + 3 + 2] = {250, 1, 1, 255};
    // Only the PNG is replaced. The layout from the export still describes it, since the size is
    // the same.
    fixtures::WriteFile(m_sheet, fixtures::EncodeRgbaPng(width, height, pixels));

    const std::string out = PathOf("out.bin");
    // Taken after the sheet was repainted, so that a difference can only come from the --check
    // run.
    const std::set<std::string> before = Entries();
    const CliRun checked = RunCli({"import-sheet", m_firmware, m_sheet, "--check"});
    EXPECT_EQ(checked.status, 0) << checked.err;
    EXPECT_EQ(checked.out, "3\t" + m_sheet + "\n12\t" + m_sheet + "\n");
    EXPECT_EQ(Entries(), before) << "--check wrote a file";

    // With -o the changes go to the new file and the input must stay as it was. The diff then
    // shows that 3 and 12 changed and that 7 and 41, on the same sheet, did not.
    const CliRun imported = RunCli({"import-sheet", m_firmware, m_sheet, "-o", out});
    EXPECT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "3\t" + m_sheet + "\n12\t" + m_sheet + "\n");
    EXPECT_EQ(FirmwareBytes(), firmware);
    EXPECT_EQ(RunCli({"diff", m_firmware, out, "--all-formats"}).out, "3\tchanged\n12\tchanged\n");
}

TEST_F(CliSheet, ASheetThatDoesNotFitIsRefusedWithNothingWritten) {
    ASSERT_EQ(RunCli({"export-sheet", m_firmware, "-o", m_sheet}).status, 0);
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<Rgba> pixels = SheetPixels(m_sheet, width, height);
    // Pixels are stored row by row, so shortening the vector by one width drops the bottom row and
    // leaves the layout one row taller than the sheet.
    pixels.resize(size_t{width} * (height - 1));
    fixtures::WriteFile(m_sheet, fixtures::EncodeRgbaPng(width, height - 1, pixels));
    const std::string size = std::to_string(width) + " \u00D7 ";
    // Neither other.png nor other.json exists, and the message must name the layout. The capitals
    // in sheet.JSON check that the name clash is found regardless of case. A firmware compared
    // with itself has no changed picture, which leaves the last sheet empty.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        std::string err;
    } cases[] = {
        {"a sheet cut by a row",
         {"import-sheet", m_firmware, m_sheet},
         m_sheet + " is not the size its layout gives! (The sheet is " + size +
             std::to_string(height - 1) + " pixels; its layout gives " + size +
             std::to_string(height) + ".)\n"},
        {"a sheet without its layout",
         {"import-sheet", m_firmware, PathOf("other.png")},
         "Could not open " + PathOf("other.json") + "!"},
        {"a sheet named as its layout would be",
         {"export-sheet", m_firmware, "-o", PathOf("sheet.JSON")},
         PathOf("sheet.JSON") +
             " cannot hold a sheet: its layout would be written under the same name!\n"},
        {"a sheet of no picture",
         {"export-sheet", m_firmware, "-o", PathOf("none.png"), "--changed-from", m_firmware},
         "There are no pictures to put on a sheet!\n"},
    };
    const std::vector<uint8_t> firmware = FirmwareBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Listed anew for each case, so a file left behind is blamed on the run that wrote it.
        const std::set<std::string> before = Entries();
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        // Finding the text at position 0 makes this a prefix check: the message for the missing
        // layout may go on after the part given here.
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        EXPECT_EQ(Entries(), before);
        EXPECT_EQ(FirmwareBytes(), firmware);
    }
}

}  // namespace
}  // namespace tessel
