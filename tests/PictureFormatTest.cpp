/*
 * Checks the rules that decide whether a picture may be edited, and the format table those rules
 * rest on. The first test feeds hand-made records through the access check and its yes-or-no form,
 * which must agree. The second looks up known and unknown format codes and compares names, channel
 * widths, default choice and encoders with what is expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "pixels/PictureFormat.h"

namespace tessel {
namespace {

constexpr PictureFormats kDefault = PictureFormats::kArgb4444Only;
constexpr PictureFormats kAll = PictureFormats::kAll;

// Sets no pixel pointer, so it suits only checks that look at the format and the flag. The stride
// is two words of two bytes.
ImageRecord RecordOf(uint32_t format, bool wordsInBuffer) {
    ImageRecord record;
    record.format = format;
    record.width = 2;
    record.height = 2;
    record.stride = 4;
    record.pixelWordsInBuffer = wordsInBuffer;
    return record;
}

// The format is judged before the range: RGB565 outside the file gives kFormatNotChosen under the
// default choice, and kPixelsPastTheEnd only once kAll admits it.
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
        // The format is printed in decimal, so 0x1444 shows as 5188 and 0x565 as 1381.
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

// The codes 0x555 and 0x4441 resemble real ones but must not be found: a lookup has to match the
// whole code, not work out a layout from its digits.
TEST(PictureFormat, TheTableNamesTheKnownFormatsTheirChannelsAndWhetherTheyAreChosen) {
    const struct {
        uint32_t format;
        const char* name;  // null: a format the table does not hold
        unsigned alphaBits, redBits, greenBits, blueBits;
        bool chosenByDefault;
    } cases[] = {
        {0x1444, "ARGB4444", 4, 4, 4, 4, true}, {0x565, "RGB565", 0, 5, 6, 5, false},
        {1, nullptr, 0, 0, 0, 0, false},        {0x555, nullptr, 0, 0, 0, 0, false},
        {0x4441, nullptr, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        const PictureFormatDescriptor* format = FindPictureFormat(c.format);
        // A fatal check, because a null pointer where a name is expected would be dereferenced
        // further down.
        ASSERT_EQ(format == nullptr, c.name == nullptr) << c.format;
        EXPECT_EQ(FormatName(c.format) == nullptr, c.name == nullptr) << c.format;
        EXPECT_EQ(IsChosenFormat(c.format, kDefault), c.chosenByDefault) << c.format;
        EXPECT_EQ(IsChosenFormat(c.format, kAll), c.name != nullptr) << c.format;
        if (format == nullptr) {
            continue;
        }
        EXPECT_STREQ(FormatName(c.format), c.name);
        EXPECT_EQ(format->HasAlpha(), c.alphaBits != 0) << c.format;
        EXPECT_EQ(format->bits.alpha, c.alphaBits) << c.format;
        EXPECT_EQ(format->bits.red, c.redBits) << c.format;
        EXPECT_EQ(format->bits.green, c.greenBits) << c.format;
        EXPECT_EQ(format->bits.blue, c.blueBits) << c.format;
        // Each format in the table needs an encoder for each dither mode, so a mode added to
        // kDitherModes without one fails here.
        for (const DitherMode mode : kDitherModes) {
            EXPECT_NE(format->EncoderFor(mode), nullptr) << c.format << DitherModeName(mode);
        }
    }
}

}  // namespace
}  // namespace tessel
