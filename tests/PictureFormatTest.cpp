#include <gtest/gtest.h>

#include <string>

#include "PictureFormat.h"

namespace tessel {
namespace {

constexpr PictureFormats kDefault = PictureFormats::kArgb4444Only;
constexpr PictureFormats kAll = PictureFormats::kAll;

ImageRecord RecordOf(uint32_t format, bool wordsInBuffer) {
    ImageRecord record;
    record.format = format;
    record.width = 2;
    record.height = 2;
    record.stride = 4;
    record.pixelWordsInBuffer = wordsInBuffer;
    return record;
}

TEST(PictureFormat, OnlyChosenFormatsWhoseWordsLieInTheFileAreEditable) {
    const struct {
        uint32_t format;
        bool wordsInBuffer;
        PictureFormats formats;
        PictureAccess access;
    } cases[] = {
        {0x1444, true, kDefault, PictureAccess::kEditable},
        {0x1444, true, kAll, PictureAccess::kEditable},
        {0x565, true, kDefault, PictureAccess::kFormatNotChosen},
        {0x565, true, kAll, PictureAccess::kEditable},
        // A record the loader found reaching past the file is never touched.
        {0x565, false, kDefault, PictureAccess::kFormatNotChosen},
        {0x565, false, kAll, PictureAccess::kPixelsPastTheEnd},
        {0x1444, false, kAll, PictureAccess::kPixelsPastTheEnd},
        // Formats whose layout is not known are left alone whatever is chosen.
        {1, true, kAll, PictureAccess::kFormatNotChosen},
        {2, true, kAll, PictureAccess::kFormatNotChosen},
        {4, true, kAll, PictureAccess::kFormatNotChosen},
        {1, false, kDefault, PictureAccess::kFormatNotChosen},
    };
    for (const auto& c : cases) {
        const ImageRecord record = RecordOf(c.format, c.wordsInBuffer);
        const std::string what = "format " + std::to_string(c.format) +
                                 (c.wordsInBuffer ? ", words inside" : ", words outside") +
                                 (c.formats == kAll ? ", all formats" : ", ARGB4444 only");
        EXPECT_EQ(AccessToPicture(record, c.formats), c.access) << what;
        EXPECT_EQ(IsEditablePicture(record, c.formats), c.access == PictureAccess::kEditable)
            << what;
    }
    // Without a choice, only ARGB4444 is editable.
    EXPECT_TRUE(IsEditablePicture(RecordOf(0x1444, true)));
    EXPECT_FALSE(IsEditablePicture(RecordOf(0x565, true)));
}

TEST(PictureFormat, NamesLayoutsAndAlphaOfTheKnownFormats) {
    const struct {
        uint32_t format;
        PixelLayout layout;
        const char* name;
        bool alpha;
    } cases[] = {
        {0x1444, PixelLayout::kArgb4444, "ARGB4444", true},
        {0x565, PixelLayout::kRgb565, "RGB565", false},
        {1, PixelLayout::kUnknown, nullptr, false},
        {0x555, PixelLayout::kUnknown, nullptr, false},
        {0x4441, PixelLayout::kUnknown, nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LayoutOfFormat(c.format), c.layout) << c.format;
        EXPECT_EQ(FormatName(c.format) == nullptr, c.name == nullptr) << c.format;
        if (c.name != nullptr && FormatName(c.format) != nullptr) {
            EXPECT_STREQ(FormatName(c.format), c.name);
        }
        EXPECT_EQ(LayoutHasAlpha(c.layout), c.alpha) << c.format;
    }
}

}  // namespace
}  // namespace tessel
