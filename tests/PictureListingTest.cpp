/*
 * Checks which picture IDs a firmware lists, and in what order, for the default choice of formats
 * and for all known ones. Most cases are tables of pictures built into a firmware and loaded; two
 * more firmwares are laid out by hand, one with a picture cut off by the end of the file and one
 * without a picture table.
 */
#include <gtest/gtest.h>

#include "pixels/PictureListing.h"
#include "tests/ModelTestSupport.h"

namespace tessel {
namespace {

using fixtures::PictureSpec;
using testing::Load;

TEST(PictureListing, ListsTheChosenFormatsOfTheTableInRowOrder) {
    constexpr uint32_t kRgb565 = fixtures::kRgb565;
    const struct {
        const char* what;
        std::vector<PictureSpec> rows;
        std::vector<uint32_t> listed;         // ARGB4444 only, as by default
        std::vector<uint32_t> listedWithAll;  // every format whose layout is known
    } cases[] = {
        {"row order, not sorted", {{7, 2, 2}, {3, 2, 2}, {12, 2, 2}}, {7, 3, 12}, {7, 3, 12}},
        {"other formats and empty rows left out",
         {{1, 2, 2, kRgb565}, PictureSpec::NoPicture(2), {3, 2, 2}, {4, 2, 2, 1}},
         {3},
         {1, 3}},
        {"formats mixed, in row order",
         {{9, 2, 2, kRgb565}, {2, 2, 2}, {8, 2, 2, 2}, {6, 3, 1, kRgb565}, {5, 1, 1}},
         {2, 5},
         {9, 2, 6, 5}},
        {"an ID on two rows is listed twice",
         {{5, 2, 2}, {6, 2, 2}, {5, 1, 1}},
         {5, 6, 5},
         {5, 6, 5}},
        // The later record of an ID wins, so the format of that record decides for every row.
        {"a later record of another format hides both rows",
         {{5, 2, 2}, {5, 2, 2, kRgb565}},
         {},
         {5, 5}},
        {"a later ARGB4444 record lists both rows",
         {{5, 2, 2, kRgb565}, {5, 2, 2}},
         {5, 5},
         {5, 5}},
        {"a later record of an unknown layout hides both rows", {{5, 2, 2}, {5, 2, 2, 4}}, {}, {}},
        {"pictures of no pixels are listed",
         {{8, 0, 3}, {9, 3, 0}, {10, 0, 0, kRgb565}},
         {8, 9},
         {8, 9, 10}},
        {"no pictures", {}, {}, {}},
    };
    for (const auto& c : cases) {
        fixtures::FirmwareSpec spec;
        spec.pictures = c.rows;
        const auto firmware = Load(fixtures::BuildFirmware(spec).bytes);
        // The call without a choice and the one with kArgb4444Only share one expected list, which
        // pins the default.
        EXPECT_EQ(ListedPictureIds(*firmware), c.listed) << c.what;
        EXPECT_EQ(ListedPictureIds(*firmware, PictureFormats::kArgb4444Only), c.listed) << c.what;
        EXPECT_EQ(ListedPictureIds(*firmware, PictureFormats::kAll), c.listedWithAll) << c.what;
    }
}

TEST(PictureListing, AnRgb565PictureReachingPastTheFileIsNeverListed) {
    // Two rows: an RGB565 picture that fits, then one whose last row runs past the end.
    fixtures::FirmwareBytes file = testing::BareFirmware(0x100, 0x4500);
    // The block ends at 0x4440, where the records start, and its rows begin at 0x4400 + 0x20 =
    // 0x4420, 12 bytes apart. Each row's last number is an offset from 0x4440, so 0x40 leads to
    // the record at 0x4480.
    file.Block(0x4400, 0x40, {{fixtures::kPictureTag, 2, 0x20}});
    file.Row(0x4420, 1, 0);
    file.Row(0x442C, 2, 0x40);
    file.RecordHeader(0x4440, fixtures::kRgb565, 4, 2, 2);
    file.RecordHeader(0x4480, fixtures::kRgb565, 4, 2, 2);
    // The second picture needs 28 bytes of header and two rows of 4 bytes, but only 7 of those 8
    // bytes are kept: it is one byte short.
    file.bytes.resize(0x4480 + 28 + 7);
    const auto firmware = Load(file.bytes);
    // Picture 2 must be found by its ID, or its absence from the list would prove nothing about
    // the listing.
    ASSERT_NE(firmware->GetImage(2), nullptr) << "mapped on its header, as before";
    EXPECT_EQ(ListedPictureIds(*firmware, PictureFormats::kAll), std::vector<uint32_t>{1});
    // Both pictures are RGB565, so the default choice leaves out even the whole one.
    EXPECT_TRUE(ListedPictureIds(*firmware).empty());
}

TEST(PictureListing, AFirmwareWithoutPictureTableListsNothing) {
    EXPECT_TRUE(ListedPictureIds(*Load(testing::BareFirmware(0x100).bytes)).empty());
}

}  // namespace
}  // namespace tessel
