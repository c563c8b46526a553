#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "pixels/PictureHash.h"
#include "pixels/PictureMatch.h"
#include "tests/ModelTestSupport.h"

namespace tessel {
namespace {

using testing::Load;

fixtures::PictureSpec Picture(uint32_t id, uint32_t seed, uint32_t side = 16) {
    return fixtures::ArtworkPicture(id, seed, side, side);
}

fixtures::PictureSpec Touched(fixtures::PictureSpec picture, uint32_t id, size_t pixels) {
    return fixtures::TouchedPicture(std::move(picture), id, pixels);
}

// The same colours with the first `pixels` pixels one step of alpha apart: 17 levels in one
// channel of four.
fixtures::PictureSpec OtherAlpha(fixtures::PictureSpec picture, uint32_t id,
                                 size_t pixels = SIZE_MAX) {
    picture.id = id;
    for (size_t i = 0; i < picture.words.size() && i < pixels; ++i) {
        picture.words[i] ^= 0x1000;
    }
    return picture;
}

// A row of 17 pixels, 68 channels: 8 of its alphas a step apart are 2 levels on average, 16 are
// 4 levels.
fixtures::PictureSpec Row(uint32_t id) {
    return fixtures::ArtworkPicture(id, 5, 17, 1);
}

std::unique_ptr<FirmwareImage> Firmware(const std::vector<fixtures::PictureSpec>& pictures) {
    fixtures::FirmwareSpec spec;
    spec.pictures = pictures;
    return Load(fixtures::BuildFirmware(spec).bytes);
}

struct Expected {
    uint32_t originalId;
    MatchKind kind;
    std::vector<uint32_t> targetIds;
};

TEST(PictureMatch, FindsEachPictureOfTheOriginalByItsContent) {
    const struct {
        const char* what;
        std::vector<fixtures::PictureSpec> original;
        std::vector<fixtures::PictureSpec> target;
        std::vector<Expected> expected;
    } cases[] = {
        {"IDs moved and the table shuffled",
         {Picture(1, 1), Picture(2, 2), Picture(3, 3, 8)},
         {Picture(30, 3, 8), Picture(10, 1), Picture(20, 2)},
         {{1, MatchKind::kExact, {10}},
          {2, MatchKind::kExact, {20}},
          {3, MatchKind::kExact, {30}}}},
        {"a picture removed",
         {Picture(1, 1), Picture(2, 2)},
         {Picture(10, 1)},
         {{1, MatchKind::kExact, {10}}, {2, MatchKind::kMissing, {}}}},
        {"a picture touched in a few pixels",
         {Picture(1, 1), Picture(2, 2)},
         {Touched(Picture(0, 1), 10, 2), Picture(20, 2)},
         {{1, MatchKind::kSimilar, {10}}, {2, MatchKind::kExact, {20}}}},
        {"touched in too many pixels to be the same artwork",
         {Picture(1, 1)},
         {Touched(Picture(0, 1), 10, 30)},
         {{1, MatchKind::kMissing, {}}}},
        {"two touched pictures nearly as close",
         {Picture(1, 1)},
         {Touched(Picture(0, 1), 10, 2), Touched(Picture(0, 1), 11, 3)},
         {{1, MatchKind::kAmbiguous, {}}}},
        {"a touched picture stored twice",
         {Picture(1, 1)},
         {Touched(Picture(0, 1), 10, 2), Picture(20, 2), Touched(Picture(0, 1), 11, 2)},
         {{1, MatchKind::kSimilar, {10, 11}}}},
        {"a picture stored twice in the target, in table order",
         {Picture(1, 1)},
         {Picture(11, 1), Picture(20, 2), Picture(10, 1)},
         {{1, MatchKind::kExact, {11, 10}}}},
        {"stored twice in both, each copy keeping its ID",
         {Picture(1, 1), Picture(2, 1)},
         {Picture(2, 1), Picture(1, 1)},
         {{1, MatchKind::kExact, {1}}, {2, MatchKind::kExact, {2}}}},
        {"stored twice in both, the IDs moved",
         {Picture(1, 1), Picture(2, 1)},
         {Picture(10, 1), Picture(20, 1)},
         {{1, MatchKind::kAmbiguous, {}}, {2, MatchKind::kAmbiguous, {}}}},
        {"two original pictures found in one target picture",
         {Picture(1, 1), Picture(2, 1)},
         {Picture(10, 1)},
         {{1, MatchKind::kAmbiguous, {}}, {2, MatchKind::kAmbiguous, {}}}},
        {"an exact and a similar picture claiming one place",
         {Picture(1, 1), Touched(Picture(0, 1), 2, 2)},
         {Picture(10, 1)},
         {{1, MatchKind::kAmbiguous, {}}, {2, MatchKind::kAmbiguous, {}}}},
        {"a new picture in the target",
         {Picture(1, 1)},
         {Picture(99, 9), Picture(10, 1)},
         {{1, MatchKind::kExact, {10}}, {99, MatchKind::kNotInOriginal, {}}}},
        {"the same colours under another alpha, 4.25 levels away on average",
         {Picture(1, 1)},
         {OtherAlpha(Picture(0, 1), 10)},
         {{1, MatchKind::kMissing, {}}}},
        {"exactly 4 levels away on average: still similar",
         {Row(1)},
         {OtherAlpha(Row(0), 10, 16)},
         {{1, MatchKind::kSimilar, {10}}}},
        {"the nearest exactly half as far as the next: clearly closer",
         {Row(1)},
         {OtherAlpha(Row(0), 11, 16), OtherAlpha(Row(0), 10, 8)},
         {{1, MatchKind::kSimilar, {10}}}},
        {"the nearest more than half as far as the next: ambiguous",
         {Row(1)},
         {OtherAlpha(Row(0), 11, 15), OtherAlpha(Row(0), 10, 8)},
         {{1, MatchKind::kAmbiguous, {}}}},
        {"the same words at another size are another picture",
         {Picture(1, 1, 8)},
         {fixtures::PictureSpec(10, 4, 16)},
         {{1, MatchKind::kMissing, {}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto original = Firmware(c.original);
        const auto target = Firmware(c.target);
        const FirmwareMatch match(*original, *target, PictureFormats::kArgb4444Only);
        for (const Expected& expected : c.expected) {
            const PictureMatch found = match.Find(expected.originalId);
            EXPECT_EQ(MatchKindName(found.kind), std::string(MatchKindName(expected.kind)))
                << "picture " << expected.originalId;
            EXPECT_EQ(found.targetIds, expected.targetIds) << "picture " << expected.originalId;
        }
    }
}

TEST(PictureMatch, ASimilarMatchSaysHowCloseItIs) {
    const auto original = Firmware({Picture(1, 1)});
    const auto target = Firmware({Touched(Picture(0, 1), 10, 2)});
    const PictureMatch found =
        FirmwareMatch(*original, *target, PictureFormats::kArgb4444Only).Find(1);
    ASSERT_EQ(found.kind, MatchKind::kSimilar);
    // Each touched word is turned to its opposite: a 4-bit channel v becomes 15 - v, which is
    // |2 v - 15| steps of 17 levels away. The mean is over the 4 channels of all 256 pixels.
    const fixtures::PictureSpec picture = Picture(1, 1);
    double sum = 0;
    for (const size_t touched : {size_t{0}, size_t{7}}) {
        for (unsigned shift = 0; shift < 16; shift += 4) {
            const int v = (picture.words[touched] >> shift) & 0xF;
            sum += std::abs(2 * v - 15) * 17;
        }
    }
    EXPECT_DOUBLE_EQ(found.meanDifference, sum / (16 * 16 * 4));
}

// The RGB565 pictures of the target are matched among themselves: they store no alpha, and the
// mean is over their three channels.
TEST(PictureMatch, PicturesOfEveryFormatAreMatchedWithinTheirFormat) {
    auto rgb565 = [](fixtures::PictureSpec picture) {
        picture.format = fixtures::kRgb565;
        return picture;
    };
    const auto original = Firmware({rgb565(Picture(1, 1)), Picture(2, 2)});
    const auto target =
        Firmware({Picture(20, 1), rgb565(Touched(Picture(0, 1), 10, 1)), rgb565(Picture(30, 2))});
    const FirmwareMatch match(*original, *target, PictureFormats::kAll);
    const PictureMatch one = match.Find(1);
    EXPECT_EQ(one.kind, MatchKind::kSimilar);
    EXPECT_EQ(one.targetIds, std::vector<uint32_t>{10});
    // The one touched word, its three colour channels of 5, 6 and 5 bits turned to their opposite.
    const uint16_t word = Picture(1, 1).words[0];
    const auto widened = [](unsigned value, unsigned bits) {
        return (value << (8 - bits)) | (value >> (2 * bits - 8));
    };
    const int red = widened(word >> 11, 5), green = widened((word >> 5) & 0x3F, 6),
              blue = widened(word & 0x1F, 5);
    const double sum =
        std::abs(2 * red - 255) + std::abs(2 * green - 255) + std::abs(2 * blue - 255);
    EXPECT_DOUBLE_EQ(one.meanDifference, sum / (16 * 16 * 3));
    EXPECT_EQ(match.Find(2).kind, MatchKind::kMissing) << "an ARGB4444 picture matched an RGB565";
}

// The hash is no secret: a file can be made whose picture of one size hashes as a picture of
// another size does, its first rows the same. Such a picture is no copy of the other, and is
// not matched to a picture of a size it does not have.
TEST(PictureMatch, PicturesWhoseHashesCollideAreOnlyTheSameWhenTheirSizesAre) {
    // The hash's step, and the inverse of its mixing, to make the collision.
    constexpr uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    const auto mixed = [](uint64_t x) {
        const uint64_t y = x * kMultiplier;
        return y ^ (y >> 29);
    };
    const auto unmixed = [](uint64_t z) {
        uint64_t inverse = kMultiplier;  // Newton's step doubles the bits that are right
        for (int i = 0; i < 6; ++i) {
            inverse *= 2 - kMultiplier * inverse;
        }
        return (z ^ (z >> 29) ^ (z >> 58)) * inverse;
    };
    const auto shape = [](uint32_t width, uint32_t height) {
        return (uint64_t{fixtures::kArgb4444} << 32 | uint64_t{width} << 16 | height) * kMultiplier;
    };
    const auto words = [](uint64_t value) {
        return std::vector<uint16_t>{
            static_cast<uint16_t>(value), static_cast<uint16_t>(value >> 16),
            static_cast<uint16_t>(value >> 32), static_cast<uint16_t>(value >> 48)};
    };
    // A 4 x 1 picture is its row of eight bytes and an empty tail; a 4 x 2 one, two such rows.
    const uint64_t firstRow = 0x1234567890ABCDEFull;
    const uint64_t afterOneRow = mixed(shape(4, 1) ^ firstRow);
    const uint64_t secondRow = mixed(mixed(shape(4, 2) ^ firstRow)) ^ unmixed(afterOneRow);

    fixtures::PictureSpec small(1, 4, 1);
    small.words = words(firstRow);
    fixtures::PictureSpec large(1, 4, 2);
    large.words = words(firstRow);
    const std::vector<uint16_t> second = words(secondRow);
    large.words.insert(large.words.end(), second.begin(), second.end());
    const auto original = Firmware({large});
    const auto target = Firmware({small});
    ASSERT_EQ(HashOfPictureWords(*original->GetImage(1)), HashOfPictureWords(*target->GetImage(1)))
        << "the pictures were made to collide";

    EXPECT_EQ(FirmwareMatch(*original, *target, PictureFormats::kAll).Find(1).kind,
              MatchKind::kMissing);
}

}  // namespace
}  // namespace tessel
