#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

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
    EXPECT_GT(found.meanDifference, 0.0);
    EXPECT_LE(found.meanDifference, kSimilarLevels);
}

}  // namespace
}  // namespace tessel
