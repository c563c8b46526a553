#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "PictureListing.h"

namespace tessel {
namespace {

using fixtures::PictureSpec;
using testing::Load;

TEST(PictureListing, ListsTheArgb4444PicturesOfTheTableInRowOrder) {
    const struct {
        const char* what;
        std::vector<PictureSpec> rows;
        std::vector<uint32_t> listed;
    } cases[] = {
        {"row order, not sorted", {{7, 2, 2}, {3, 2, 2}, {12, 2, 2}}, {7, 3, 12}},
        {"other formats and empty rows left out",
         {{1, 2, 2, 0x565}, PictureSpec::NoPicture(2), {3, 2, 2}, {4, 2, 2, 1}},
         {3}},
        {"an ID on two rows is listed twice", {{5, 2, 2}, {6, 2, 2}, {5, 1, 1}}, {5, 6, 5}},
        // The later record of an ID wins, so the format of that record decides for every row.
        {"a later record of another format hides both rows", {{5, 2, 2}, {5, 2, 2, 0x565}}, {}},
        {"a later ARGB4444 record lists both rows", {{5, 2, 2, 0x565}, {5, 2, 2}}, {5, 5}},
        {"pictures of no pixels are listed", {{8, 0, 3}, {9, 3, 0}}, {8, 9}},
        {"no pictures", {}, {}},
    };
    for (const auto& c : cases) {
        fixtures::FirmwareSpec spec;
        spec.pictures = c.rows;
        EXPECT_EQ(ListedPictureIds(*Load(fixtures::BuildFirmware(spec).bytes)), c.listed) << c.what;
    }
}

TEST(PictureListing, AFirmwareWithoutPictureTableListsNothing) {
    EXPECT_TRUE(ListedPictureIds(*Load(testing::BareFirmware(0x100).bytes)).empty());
}

}  // namespace
}  // namespace tessel
