// A theme file made of an original firmware and its edited copy, applied to another firmware
// that holds the same artwork under other IDs: each picture goes where the matching rule finds
// its original, by the hash and the fingerprint the theme carries, and a theme whose PNG cannot
// be used changes nothing.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "pixels/PictureDiff.h"
#include "tests/ModelTestSupport.h"
#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/PngWriter.h"
#include "tests/fixtures/ZipWriter.h"
#include "theme/ThemeApplying.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeMaking.h"

namespace tessel {
namespace {

using fixtures::ArtworkPicture;
using fixtures::PictureSpec;
using fixtures::TouchedPicture;
using testing::Load;

// The seed stands for the artwork: two pictures of one seed, side and format are an exact match
// whatever their IDs, so Art(1, 1) in an original and Art(10, 1) in a target are one picture that
// moved. Seeds from 50 up stand for the edits.
PictureSpec Art(uint32_t id, uint32_t seed, uint32_t side = 16) {
    return ArtworkPicture(id, seed, side, side);
}

// Changes a copy and leaves the pixel words alone, so the result differs from its source in
// nothing but the format. The last case of the placing test needs just that.
PictureSpec Rgb565(PictureSpec picture) {
    picture.format = fixtures::kRgb565;
    return picture;
}

// Keeps the pictures in the order given, which is not always that of their IDs. The expected
// targets below depend on it.
std::unique_ptr<FirmwareImage> Firmware(const std::vector<PictureSpec>& pictures) {
    fixtures::FirmwareSpec spec;
    spec.pictures = pictures;
    return Load(fixtures::BuildFirmware(spec).bytes);
}

// A copy, not a view: ApplyTheme writes into the firmware it is given, so a comparison with the
// state before needs bytes of its own.
std::vector<uint8_t> BytesOf(const FirmwareImage& firmware) {
    return std::vector<uint8_t>(firmware.m_data.get(), firmware.m_data.get() + firmware.m_size);
}

// What one picture of the theme should come to. `targets` is empty where the picture goes nowhere,
// as with an ambiguous or a missing match.
struct Placed {
    uint32_t themeId;
    MatchKind kind;
    std::vector<uint32_t> targets;
};

// The temporary folder is needed because MakeTheme writes its result to a path. The tests thus go
// through a real file, written and then opened again.
class ThemeApply : public testing::TempFolderTest {
protected:
    // The theme of what `edited` changed from `original`, every format chosen.
    ThemeFile MakeAndOpen(const std::vector<PictureSpec>& original,
                          const std::vector<PictureSpec>& edited) {
        // The placing test comes here once per case with the same path, so each theme file takes
        // the place of the one before. The ThemeFile of the earlier case has ended with its loop
        // pass by then.
        const std::string path = PathOf("theme.zip");
        // Pictures alike in both firmwares stay out of the theme. Both firmwares are temporaries
        // that last until this statement ends, which is long enough because the theme is opened
        // from the file afterwards.
        const Expected<MadeTheme> made =
            MakeTheme(*Firmware(original), *Firmware(edited), PictureFormats::kAll, path);
        // EXPECT and not ASSERT, since ASSERT returns without a value and this function has one to
        // return. The streamed message is evaluated on failure alone, so error() is not asked of a
        // result that succeeded.
        EXPECT_TRUE(made) << testing::MessageOf(made.error());
        Expected<ThemeFile> theme = ThemeFile::Open(path);
        EXPECT_TRUE(theme) << testing::MessageOf(theme.error());
        return std::move(*theme);
    }
};

// Each case makes a theme from `original` and `edited`, then looks for its pictures in `target`.
// The search is for the original artwork: the target holds seed 1, never the edited seed 101.
TEST_F(ThemeApply, PlacesEachPictureWhereItsOriginalIsFound) {
    // `expected` has one entry for each picture that was edited, in the theme's order and not the
    // target's: in the first case picture 1 comes first though its match is stored second. In the
    // similar case picture 2 is unedited and so has no entry. TouchedPicture takes the new ID
    // second and the amount of change third: 2 still counts as similar, 60 does not, and 2 beside
    // 3 is too close to choose between.
    const struct {
        const char* what;
        std::vector<PictureSpec> original;
        std::vector<PictureSpec> edited;
        std::vector<PictureSpec> target;
        std::vector<Placed> expected;
    } cases[] = {
        {"every ID moved",
         {Art(1, 1), Art(2, 2)},
         {Art(1, 101), Art(2, 102)},
         {Art(20, 2), Art(10, 1)},
         {{1, MatchKind::kExact, {10}}, {2, MatchKind::kExact, {20}}}},
        {"stored twice in the target: placed in both",
         {Art(1, 1)},
         {Art(1, 101)},
         {Art(11, 1), Art(5, 9), Art(10, 1)},
         {{1, MatchKind::kExact, {11, 10}}}},
        {"touched up a little: similar",
         {Art(1, 1), Art(2, 2)},
         {Art(1, 101), Art(2, 2)},
         {TouchedPicture(Art(0, 1), 10, 2), Art(20, 2)},
         {{1, MatchKind::kSimilar, {10}}}},
        {"touched up about as much twice: ambiguous",
         {Art(1, 1)},
         {Art(1, 101)},
         {TouchedPicture(Art(0, 1), 10, 2), TouchedPicture(Art(0, 1), 11, 3)},
         {{1, MatchKind::kAmbiguous, {}}}},
        {"touched up too much: missing",
         {Art(1, 1)},
         {Art(1, 101)},
         {TouchedPicture(Art(0, 1), 10, 60)},
         {{1, MatchKind::kMissing, {}}}},
        {"the same words at another size: missing",
         {Art(1, 1, 8)},
         {Art(1, 101, 8)},
         {Art(10, 1, 16)},
         {{1, MatchKind::kMissing, {}}}},
        {"stored twice in the original and edited alike: both in both",
         {Art(1, 1), Art(2, 1)},
         {Art(1, 50), Art(2, 50)},
         {Art(10, 1), Art(20, 1)},
         {{1, MatchKind::kExact, {10, 20}}, {2, MatchKind::kExact, {10, 20}}}},
        {"stored twice and edited apart, the IDs kept: each in its own",
         {Art(1, 1), Art(2, 1)},
         {Art(1, 50), Art(2, 51)},
         {Art(2, 1), Art(1, 1)},
         {{1, MatchKind::kExact, {1}}, {2, MatchKind::kExact, {2}}}},
        {"stored twice and edited apart, the IDs moved: which is which cannot be told",
         {Art(1, 1), Art(2, 1)},
         {Art(1, 50), Art(2, 51)},
         {Art(10, 1), Art(20, 1)},
         {{1, MatchKind::kAmbiguous, {}}, {2, MatchKind::kAmbiguous, {}}}},
        {"the same words in another format are another picture",
         {Rgb565(Art(1, 1))},
         {Rgb565(Art(1, 101))},
         {Art(11, 1), Rgb565(Art(10, 1))},
         {{1, MatchKind::kExact, {10}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ThemeFile theme = MakeAndOpen(c.original, c.edited);
        const auto target = Firmware(c.target);
        const std::vector<ThemePlacement> placements = PlaceTheme(theme, *target);
        // Must stop the test on a mismatch, because the loop below uses one index for both lists.
        ASSERT_EQ(placements.size(), c.expected.size());
        for (size_t i = 0; i < placements.size(); ++i) {
            EXPECT_EQ(placements[i].themeId, c.expected[i].themeId);
            // Names make a failure readable where enum values would not, and the std::string on
            // one side makes sure that text is compared.
            EXPECT_EQ(MatchKindName(placements[i].match.kind),
                      std::string(MatchKindName(c.expected[i].kind)))
                << "picture " << c.expected[i].themeId;
            // The order counts too: targets come as the firmware stores them, so {11, 10} is right
            // where 11 is stored before 10.
            EXPECT_EQ(placements[i].match.targetIds, c.expected[i].targets)
                << "picture " << c.expected[i].themeId;
        }
    }
}

// Applied to the firmware it was made from, a theme makes the edited firmware of it, and applied
// where its pictures moved, it puts each into every picture it goes to.
TEST_F(ThemeApply, WritesEachPlacedPictureIntoEveryPlaceItGoesTo) {
    // Picture 2 is the same in both lists, which leaves 1, 3 and 4 for the theme. Picture 3 has
    // another format and size, so that more than one kind of picture is written.
    const std::vector<PictureSpec> original = {Art(1, 1), Art(2, 2), Rgb565(Art(3, 3, 8)),
                                               Art(4, 4)};
    const std::vector<PictureSpec> edited = {Art(1, 101), Art(2, 2), Rgb565(Art(3, 103, 8)),
                                             Art(4, 104)};
    const ThemeFile theme = MakeAndOpen(original, edited);
    ASSERT_EQ(theme.Pictures().size(), 3u);

    const auto same = Firmware(original);
    const FilesRun onOriginal = ApplyTheme(*same, theme, PlaceTheme(theme, *same), {});
    ASSERT_TRUE(onOriginal.Completed());
    // Comparing with a freshly built edited firmware also shows that picture 2, which the theme
    // does not carry, was left as it was.
    EXPECT_TRUE(DifferingPictures(*same, *Firmware(edited), PictureFormats::kAll).empty());

    // Picture 1 is stored twice here and picture 3 not at all. A picture without a place does not
    // keep the run from completing.
    const auto moved = Firmware({Art(40, 4), Art(10, 1), Art(11, 1), Art(20, 2)});
    const FilesRun run = ApplyTheme(*moved, theme, PlaceTheme(theme, *moved), {});
    ASSERT_TRUE(run.Completed());
    std::vector<uint32_t> written;
    for (const FileOutcome& file : run.files) {
        written.push_back(*file.id);
    }
    // The outcomes follow the theme: picture 1 gives 10 and 11, then picture 4 gives 40, although
    // 40 is stored first. Picture 3 leaves no outcome, and 20 is absent because its artwork was
    // not edited.
    EXPECT_EQ(written, (std::vector<uint32_t>{10, 11, 40}));
    const auto expected = Firmware({Art(40, 104), Art(10, 101), Art(11, 101), Art(20, 2)});
    EXPECT_TRUE(DifferingPictures(*moved, *expected, PictureFormats::kAll).empty());
}

// Every PNG is decoded before any picture changes: one that is damaged, or of another size than
// its picture, fails the run naming it, and a cancelled run changes nothing either.
TEST_F(ThemeApply, APngItCannotUseOrACancelChangesNothing) {
    const ThemeFile made = MakeAndOpen({Art(1, 1), Art(2, 2)}, {Art(1, 101), Art(2, 102)});
    // The same manifest goes into each rebuilt archive, so a case differs from the good theme in
    // its second PNG and nothing else.
    const std::string manifest = ManifestText({made.Pictures()});
    const std::vector<uint8_t> good = made.PngBytes(0).value();
    std::vector<uint8_t> cut = made.PngBytes(1).value();
    // The cut is made before zipping, so the archive entry is sound and the error has to come from
    // decoding the PNG: kDamagedPng, not kThemeEntryDamaged.
    cut.resize(cut.size() / 2);
    // A valid PNG of 8 x 8, hence 64 pixels, for a picture of 16 x 16.
    const std::vector<uint8_t> small =
        fixtures::EncodeRgbaPng(8, 8, std::vector<std::array<uint8_t, 4>>(64, {1, 2, 3, 255}));
    // The bad PNG is the second one on purpose: a run that wrote each picture as soon as it was
    // decoded would already have changed picture 10 and fail the comparison of bytes.
    const struct {
        const char* what;
        std::vector<uint8_t> second;
        ErrorCode code;
    } cases[] = {
        {"a PNG cut short", cut, ErrorCode::kDamagedPng},
        {"a PNG of another size", small, ErrorCode::kWrongSize},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> zip =
            fixtures::BuildZip({{kThemeManifestName, {manifest.begin(), manifest.end()}},
                                {"pic1.png", good},
                                {"pic2.png", c.second}});
        // Opening succeeds with either PNG, as their faults come to light when the theme is
        // applied. `zip` is declared first so that it outlives the theme reading from it.
        const Expected<ThemeFile> theme = ThemeFile::OpenBytes(zip.data(), zip.size(), "t.zip");
        ASSERT_TRUE(theme) << testing::MessageOf(theme.error());
        const auto target = Firmware({Art(10, 1), Art(20, 2)});
        const std::vector<uint8_t> before = BytesOf(*target);
        const FilesRun run = ApplyTheme(*target, *theme, PlaceTheme(*theme, *target), {});
        const FileOutcome* failed = run.Failure();
        ASSERT_NE(failed, nullptr);
        EXPECT_EQ(static_cast<int>(failed->error->code), static_cast<int>(c.code));
        EXPECT_EQ(failed->error->path, "t.zip/pic2.png");
        EXPECT_EQ(BytesOf(*target), before);
    }

    const auto target = Firmware({Art(10, 1), Art(20, 2)});
    const std::vector<uint8_t> before = BytesOf(*target);
    // The callback answers false from its first call on, which cancels the run.
    const FilesRun cancelled = ApplyTheme(*target, made, PlaceTheme(made, *target), {},
                                          [](size_t, size_t) { return false; });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(BytesOf(*target), before);
}

}  // namespace
}  // namespace tessel
