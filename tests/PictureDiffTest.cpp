/*
 * Builds small firmwares in memory, loads them in pairs and checks which pictures count as
 * different, in what way and in what order. The first test starts from one known picture, changes
 * its words, size, format, stride or padding, and compares original and variant both ways round.
 * The library's result is copied into a local struct that can be compared and printed, so a whole
 * list is checked at once, order included. Further tests mix shared, repeated and one-sided IDs
 * and fix the wording of a difference.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "pixels/PictureDiff.h"
#include "tests/ModelTestSupport.h"

namespace tessel {
namespace {

using fixtures::PictureSpec;
using testing::Load;

constexpr uint32_t kId = 1;
constexpr uint32_t kWidth = 5;
constexpr uint32_t kHeight = 4;
constexpr uint16_t kStride = 12;  // one word of padding after each row

// Picture 1 of every case: artwork whose last row is all 0, the bytes that follow a firmware's
// last record. A comparison that reads a shorter picture's rows past its end then finds them
// equal, so only the sizes themselves can tell the two apart.
PictureSpec Original() {
    PictureSpec picture = fixtures::ArtworkPicture(kId, 3, kWidth, kHeight);
    // The words hold no padding, so 5 x 4 gives 20 and the last row is indices 15 to 19.
    std::fill(picture.words.end() - kWidth, picture.words.end(), 0);
    picture.stride = kStride;
    return picture;
}

// Picture 1 as `change` makes it, the last picture of its firmware; `padding(x, y)`, when
// given, is written into the words past its width in each row.
struct Variant {
    std::function<void(PictureSpec&)> change;
    std::function<uint16_t(uint32_t x, uint32_t y)> padding;
};

std::unique_ptr<FirmwareImage> FirmwareWith(const Variant& variant) {
    fixtures::FirmwareSpec spec;
    PictureSpec picture = Original();
    if (variant.change) {
        variant.change(picture);
    }
    // Picture 50 is the same in every firmware built here, so it must not show up among the
    // differences. It also puts the picture under test at index 1, which recordPos relies on
    // below.
    spec.pictures = {fixtures::ArtworkPicture(50, 9, 3, 3), picture};
    // An absent picture is left out of the spec altogether. Such a variant must give no padding,
    // as there would be no second picture to write it into.
    if (variant.change && picture.noPicture) {
        spec.pictures.pop_back();
    }
    fixtures::FirmwareLayout layout = fixtures::BuildFirmware(spec);
    if (variant.padding) {
        fixtures::FirmwareBytes bytes(0);
        bytes.bytes = std::move(layout.bytes);
        for (uint32_t y = 0; y < picture.height; ++y) {
            // The stride counts bytes and a word takes two: stride 12 gives six words a row, so
            // width 5 leaves x = 5 and width 4 leaves x = 4 and 5.
            for (uint32_t x = picture.width; x < picture.stride / 2; ++x) {
                bytes.PixelWord(layout.recordPos[1], picture.stride, x, y, variant.padding(x, y));
            }
        }
        layout.bytes = std::move(bytes.bytes);
    }
    return Load(layout.bytes);
}

// Carries what the tests check of a DifferingPicture; the operators below let GoogleTest compare
// and print whole lists of these.
struct Listed {
    uint32_t id;
    PictureDifference difference;
    uint32_t widthA, heightA, widthB, heightB;
};

std::vector<Listed> ListedDifferences(const FirmwareImage& a, const FirmwareImage& b,
                                      PictureFormats formats) {
    std::vector<Listed> listed;
    for (const DifferingPicture& p : DifferingPictures(a, b, formats)) {
        listed.push_back({p.id, p.difference, p.widthA, p.heightA, p.widthB, p.heightB});
    }
    return listed;
}

bool operator==(const Listed& a, const Listed& b) {
    return a.id == b.id && a.difference == b.difference && a.widthA == b.widthA &&
           a.heightA == b.heightA && a.widthB == b.widthB && a.heightB == b.heightB;
}

std::ostream& operator<<(std::ostream& out, const Listed& p) {
    return out << p.id << " " << DifferenceName(p.difference) << " " << p.widthA << "x" << p.heightA
               << " / " << p.widthB << "x" << p.heightB;
}

// The original against each variant, both ways round: every part of a picture that a user can
// see (its format, width, height, and any word, the last row's too) tells them apart, and the
// padding between rows does not.
TEST(PictureDiff, PicturesDifferByFormatSizeAndEveryWordButNotByTheirPadding) {
    // Gives the original's word at x = 4 of row y, whatever x is asked for. In the narrower
    // picture the bytes of the missing column then equal the original's, and only the width tells
    // them apart.
    const auto lastColumn = [](uint32_t, uint32_t y) {
        return Original().words[size_t{y} * kWidth + kWidth - 1];
    };
    const struct {
        const char* what;
        Variant variant;
        PictureFormats formats;
        bool differs;
        PictureDifference difference;  // as A's: B's is the same but for kOnlyInA
    } cases[] = {
        {"the same words", {}, PictureFormats::kAll, false, {}},
        {"other padding words",
         {{}, [](uint32_t x, uint32_t y) { return uint16_t(x * 7 + y); }},
         PictureFormats::kAll,
         false,
         {}},
        {"its rows further apart",
         {[](PictureSpec& p) { p.stride = 2 * kStride; }, {}},
         PictureFormats::kAll,
         false,
         {}},
        {"another first word",
         {[](PictureSpec& p) { p.words[0] ^= 0x0100; }, {}},
         PictureFormats::kAll,
         true,
         PictureDifference::kChanged},
        {"another last word of the last row",
         {[](PictureSpec& p) { p.words.back() = 0x0001; }, {}},
         PictureFormats::kAll,
         true,
         PictureDifference::kChanged},
        {"RGB565, its words the same",
         {[](PictureSpec& p) { p.format = fixtures::kRgb565; }, {}},
         PictureFormats::kAll,
         true,
         PictureDifference::kChanged},
        {"RGB565, which the default formats do not list",
         {[](PictureSpec& p) { p.format = fixtures::kRgb565; }, {}},
         PictureFormats::kArgb4444Only,
         true,
         PictureDifference::kOnlyInA},
        {"a column narrower, its padding holding the missing column",
         {[](PictureSpec& p) {
              p.width = kWidth - 1;
              // The words are packed row after row, so a smaller width alone would shift each
              // later row. They are rebuilt from a fresh original as 4 x 4 = 16 words, leaving out
              // x = 4.
              p.words = {};
              for (uint32_t y = 0; y < kHeight; ++y) {
                  for (uint32_t x = 0; x + 1 < kWidth; ++x) {
                      p.words.push_back(Original().words[y * kWidth + x]);
                  }
              }
          },
          lastColumn},
         PictureFormats::kAll,
         true,
         PictureDifference::kSize},
        {"a row shorter, the missing row all 0 as its last was",
         {[](PictureSpec& p) {
              p.height = kHeight - 1;
              p.words.resize(size_t{kWidth} * (kHeight - 1));
          },
          {}},
         PictureFormats::kAll,
         true,
         PictureDifference::kSize},
        {"absent",
         {[](PictureSpec& p) { p.noPicture = true; }, {}},
         PictureFormats::kAll,
         true,
         PictureDifference::kOnlyInA},
    };
    const auto original = FirmwareWith({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto variant = FirmwareWith(c.variant);
        EXPECT_EQ(PictureDiffers(*original, *variant, kId, c.formats), c.differs);
        EXPECT_EQ(PictureDiffers(*variant, *original, kId, c.formats), c.differs);

        const ImageRecord* inVariant = variant->GetImage(kId);
        // A variant that is absent, or whose format is not chosen, is expected with size 0 x 0.
        // The condition also keeps inVariant from being read when the picture is absent.
        const bool listed = c.difference != PictureDifference::kOnlyInA;
        const uint32_t width = listed ? inVariant->width : 0;
        const uint32_t height = listed ? inVariant->height : 0;
        std::vector<Listed> aToB;
        std::vector<Listed> bToA;
        // Swapping the firmwares swaps the sizes and turns kOnlyInA into kOnlyInB; kChanged and
        // kSize stay as they are.
        if (c.differs) {
            aToB.push_back({kId, c.difference, kWidth, kHeight, width, height});
            bToA.push_back({kId, listed ? c.difference : PictureDifference::kOnlyInB, width, height,
                            kWidth, kHeight});
        }
        EXPECT_EQ(ListedDifferences(*original, *variant, c.formats), aToB);
        EXPECT_EQ(ListedDifferences(*variant, *original, c.formats), bToA);
        // Cases that do not differ carry the enum's zero value, whichever kind that is, so differs
        // has to be checked as well.
        const bool changed = c.difference == PictureDifference::kChanged && c.differs;
        EXPECT_EQ(ChangedPictureIds(*variant, *original, c.formats),
                  changed ? std::vector<uint32_t>{kId} : std::vector<uint32_t>{});
    }
}

std::unique_ptr<FirmwareImage> FirmwareOf(const std::vector<PictureSpec>& pictures) {
    fixtures::FirmwareSpec spec;
    spec.pictures = pictures;
    return Load(fixtures::BuildFirmware(spec).bytes);
}

// A's rows are 3, 1, 3, 2, 7 and B's are 5, 2, 1, 4, 5. Following A gives 3 once and then 2, as
// picture 1 is the same in both; what only B has follows as 5 once and then 4.
TEST(PictureDiff, ListsAsPicturesInRowOrderEachOnceThenThoseOnlyBHasInBsOrder) {
    const PictureSpec same = fixtures::ArtworkPicture(1, 1, 4, 4);
    const PictureSpec before = fixtures::ArtworkPicture(2, 2, 4, 4);
    const PictureSpec after = fixtures::TouchedPicture(before, 2, 1);
    // Its 2 x 6 differs from the 9 x 9 of the earlier row with ID 3, so the expected size shows
    // which record was used.
    const PictureSpec onlyA = fixtures::ArtworkPicture(3, 3, 2, 6);
    // Picture 3 has two rows, its second record the one that counts.
    const auto a = FirmwareOf(
        {fixtures::ArtworkPicture(3, 4, 9, 9), same, onlyA, before, PictureSpec(7, 3, 3, 1)});
    const auto b =
        FirmwareOf({fixtures::ArtworkPicture(5, 5, 2, 2), after, same,
                    fixtures::ArtworkPicture(4, 4, 1, 8), fixtures::ArtworkPicture(5, 5, 2, 2)});
    const std::vector<Listed> expected = {
        {3, PictureDifference::kOnlyInA, 2, 6, 0, 0},
        {2, PictureDifference::kChanged, 4, 4, 4, 4},
        {5, PictureDifference::kOnlyInB, 0, 0, 2, 2},
        {4, PictureDifference::kOnlyInB, 0, 0, 1, 8},
    };
    EXPECT_EQ(ListedDifferences(*a, *b, PictureFormats::kArgb4444Only), expected);
    EXPECT_EQ(ChangedPictureIds(*b, *a, PictureFormats::kArgb4444Only), std::vector<uint32_t>{2});
    // Picture 7 is in A alone, but its format 1 is outside even kAll, so it counts as no
    // difference.
    EXPECT_FALSE(PictureDiffers(*a, *b, 7, PictureFormats::kAll)) << "listed by neither";
}

TEST(PictureDiff, TheWordsForADifferenceNameASizeAndThenBs) {
    EXPECT_EQ(DifferenceText({9, PictureDifference::kSize, 176, 132, 100, 50}),
              "size 176\u00D7132 \u2192 100\u00D750");
    EXPECT_EQ(DifferenceText({9, PictureDifference::kChanged, 4, 4, 4, 4}), "changed");
    EXPECT_EQ(DifferenceText({9, PictureDifference::kOnlyInA, 4, 4, 0, 0}), "only in A");
    EXPECT_EQ(DifferenceText({9, PictureDifference::kOnlyInB, 0, 0, 4, 4}), "only in B");
}

}  // namespace
}  // namespace tessel
