#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "png/ThemePort.h"
#include "tests/ModelTestSupport.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using fixtures::ReadFile;
using fixtures::WriteFile;

PictureMatch PlacedAt(std::vector<uint32_t> targets) {
    return {MatchKind::kExact, std::move(targets), 0.0};
}

PictureMatch NotPlaced(MatchKind kind) {
    return {kind, {}, 0.0};
}

// A theme's file as a list of them names it. Made by a function rather than in braces: MinGW's
// GCC 12 takes the name of a braced one inside a braced list for uninitialized as the list goes.
PicturePng Png(std::string path, uint32_t id) {
    PicturePng file;
    file.path = std::move(path);
    file.id = id;
    return file;
}

class ThemePort : public testing::TempFolderTest {
protected:
    // A theme's file pic<ID>.png in `folder` holding `bytes`.
    PicturePng ThemeFile(const std::string& folder, uint32_t id, std::vector<uint8_t> bytes) {
        fs::create_directories(folder);
        const std::string path = folder + "/pic" + std::to_string(id) + ".png";
        WriteFile(path, bytes);
        return {path, id};
    }
};

TEST_F(ThemePort, EachFileOfAThemeIsMatchedByItsPictureAndFilesNamingNoneArePassedOver) {
    fixtures::FirmwareSpec original;
    original.pictures = {fixtures::ArtworkPicture(1, 1, 8, 8)};
    fixtures::FirmwareSpec target;
    target.pictures = {fixtures::ArtworkPicture(10, 1, 8, 8)};
    const auto a = testing::Load(fixtures::BuildFirmware(original).bytes);
    const auto b = testing::Load(fixtures::BuildFirmware(target).bytes);
    const FirmwareMatch match(*a, *b, PictureFormats::kArgb4444Only);

    const std::vector<PortedFile> ported = MatchThemeFiles(
        {{"t/pic1.png", 1u}, {"t/picture.png", std::nullopt}, {"t/pic9.png", 9u}}, match);
    ASSERT_EQ(ported.size(), 2u);
    EXPECT_EQ(ported[0].file.path, "t/pic1.png");
    EXPECT_EQ(ported[0].match.kind, MatchKind::kExact);
    EXPECT_EQ(ported[0].match.targetIds, std::vector<uint32_t>{10});
    EXPECT_EQ(ported[1].file.path, "t/pic9.png");
    EXPECT_EQ(ported[1].match.kind, MatchKind::kNotInOriginal);
}

// Each placed file is copied under each of its new IDs.
TEST_F(ThemePort, EachPlacedFileIsCopiedUnderItsNewIdAndOnlyThey) {
    const std::string theme = PathOf("theme");
    const std::vector<PortedFile> ported = {
        {ThemeFile(theme, 1, {1, 1}), PlacedAt({10})},
        {ThemeFile(theme, 2, {2, 2}), NotPlaced(MatchKind::kMissing)},
        {ThemeFile(theme, 3, {3, 3}), PlacedAt({30, 31})},
    };
    const std::string out = PathOf("out/new");
    ASSERT_TRUE(CopyPortedFiles(ported, out));
    EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"pic10.png", "pic30.png", "pic31.png"}));
    EXPECT_EQ(ReadFile(out + "/pic10.png"), (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(ReadFile(out + "/pic30.png"), (std::vector<uint8_t>{3, 3}));
    EXPECT_EQ(ReadFile(out + "/pic31.png"), (std::vector<uint8_t>{3, 3}));

    // Into the theme's own folder, two files trading places: each is read before either is put.
    const std::vector<PortedFile> swapped = {
        {ThemeFile(theme, 1, {1, 1}), PlacedAt({2})},
        {ThemeFile(theme, 2, {2, 2}), PlacedAt({1})},
    };
    ASSERT_TRUE(CopyPortedFiles(swapped, theme));
    EXPECT_EQ(ReadFile(theme + "/pic1.png"), (std::vector<uint8_t>{2, 2}));
    EXPECT_EQ(ReadFile(theme + "/pic2.png"), (std::vector<uint8_t>{1, 1}));
}

// A file that cannot be read or copied stops the copy before anything is put in place: the error
// names it, and the folder holds what it held, no temporary file among it.
TEST_F(ThemePort, ACopyThatCannotBeMadePutsNothingInPlace) {
    const std::string theme = PathOf("theme");
    const std::string out = PathOf("out");
    fs::create_directories(out);
    WriteFile(out + "/pic10.png", {9});
    const struct {
        const char* what;
        std::vector<PortedFile> ported;
        ErrorCode code;
        std::string named;
    } cases[] = {
        {"a file of the theme that cannot be read",
         {{ThemeFile(theme, 1, {1}), PlacedAt({10})},
          {Png(theme + "/pic7.png", 7), PlacedAt({70})}},
         ErrorCode::kCannotOpen,
         theme + "/pic7.png"},
        {"a copy whose place is taken by a folder",
         {{ThemeFile(theme, 1, {1}), PlacedAt({10})}, {ThemeFile(theme, 3, {3}), PlacedAt({30})}},
         ErrorCode::kCannotWrite,
         out + "/pic30.png"},
    };
    fs::create_directories(out + "/pic30.png");
    for (const auto& c : cases) {
        const Expected<void> copied = CopyPortedFiles(c.ported, out);
        ASSERT_FALSE(copied) << c.what;
        EXPECT_EQ(copied.error().code, c.code) << c.what;
        EXPECT_EQ(copied.error().path, c.named) << c.what;
        EXPECT_EQ(FilesIn(out), (std::vector<std::string>{"pic10.png", "pic30.png"})) << c.what;
        EXPECT_EQ(ReadFile(out + "/pic10.png"), std::vector<uint8_t>{9}) << c.what;
    }

    WriteFile(PathOf("a file"), {1});
    const Expected<void> noFolder =
        CopyPortedFiles({{ThemeFile(theme, 1, {1}), PlacedAt({10})}}, PathOf("a file/out"));
    ASSERT_FALSE(noFolder);
    EXPECT_EQ(noFolder.error().code, ErrorCode::kCannotCreateFolder);
}

// Retargeted, a theme is the placed files under their new IDs (once for each copy the target
// stores), and each other file skipped with why it has no place, at its own place in the list.
TEST_F(ThemePort, ARetargetedThemeSaysWhyEachFileWithoutAPlaceHasNone) {
    const std::vector<PortedFile> ported = {
        {Png("t/pic1.png", 1), PlacedAt({10})},
        {Png("t/pic2.png", 2), NotPlaced(MatchKind::kNotInOriginal)},
        {Png("t/pic3.png", 3), NotPlaced(MatchKind::kMissing)},
        {Png("t/pic4.png", 4), NotPlaced(MatchKind::kAmbiguous)},
        {Png("t/pic5.png", 5), {MatchKind::kSimilar, {50, 51}, 1.5}},
    };
    const RetargetedTheme theme = RetargetTheme(ported);
    ASSERT_EQ(theme.placed.size(), 3u);
    EXPECT_EQ(theme.placed[0].path, "t/pic1.png");
    EXPECT_EQ(theme.placed[0].id, 10u);
    EXPECT_EQ(theme.placed[1].path, "t/pic5.png");
    EXPECT_EQ(theme.placed[1].id, 50u);
    EXPECT_EQ(theme.placed[2].path, "t/pic5.png");
    EXPECT_EQ(theme.placed[2].id, 51u);
    const struct {
        size_t index;
        ErrorCode code;
    } expected[] = {{1, ErrorCode::kNotInOriginal},
                    {2, ErrorCode::kMatchesNone},
                    {3, ErrorCode::kMatchesSeveral}};
    ASSERT_EQ(theme.notPlaced.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const FileOutcome& skipped = theme.notPlaced[i];
        EXPECT_EQ(skipped.index, expected[i].index);
        EXPECT_EQ(skipped.path, ported[expected[i].index].file.path);
        EXPECT_EQ(skipped.id, ported[expected[i].index].file.id);
        EXPECT_EQ(skipped.state, FileState::kSkipped);
        ASSERT_TRUE(skipped.error);
        EXPECT_EQ(skipped.error->code, expected[i].code) << i;
        EXPECT_EQ(skipped.error->path, skipped.path);
    }
}

}  // namespace
}  // namespace tessel
