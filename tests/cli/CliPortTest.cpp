// A theme made for one firmware, carried to a newer one whose pictures moved: port renames the
// files, import-all --made-for applies them in one step.

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using fixtures::ArtworkPicture;
using fixtures::TouchedPicture;
using testing::CliRun;
using testing::RunCli;

// The original holds six pictures. In the target, 1 moved to 10, 2 moved to 20 and was touched
// up, 3 is there twice (30 and 31), 4 is gone, 6 was touched up twice, about as much each time
// (60 and 61), and 99 is new. The theme has a file for each of the original's pictures but 5,
// and one for 7, which the original does not have.
class CliPort : public testing::CliTest {
protected:
    // GoogleTest calls only the overriding SetUp, so the base class's preparation has to be called
    // by hand, and before the paths and files below are made.
    void SetUp() override {
        CliTest::SetUp();
        // The second argument selects the artwork: pictures with the same one and the same size
        // look alike, whatever their ID. That is how the target repeats a picture under another
        // number.
        fixtures::FirmwareSpec original;
        original.pictures = {ArtworkPicture(1, 1, 16, 16), ArtworkPicture(2, 2, 16, 16),
                             ArtworkPicture(3, 3, 8, 8),   ArtworkPicture(4, 4, 8, 8),
                             ArtworkPicture(5, 5, 8, 8),   ArtworkPicture(6, 6, 16, 16)};
        // Listed out of ID order, so a match can't come from position. The 0 given to
        // ArtworkPicture is a placeholder, as TouchedPicture sets the ID. 60 and 61 get slightly
        // different touches, 2 and 3, and neither is close enough to 6 to be preferred.
        fixtures::FirmwareSpec target;
        target.pictures = {ArtworkPicture(99, 9, 8, 8),
                           ArtworkPicture(30, 3, 8, 8),
                           TouchedPicture(ArtworkPicture(0, 2, 16, 16), 20, 2),
                           ArtworkPicture(10, 1, 16, 16),
                           ArtworkPicture(31, 3, 8, 8),
                           ArtworkPicture(5, 5, 8, 8),
                           TouchedPicture(ArtworkPicture(0, 6, 16, 16), 60, 2),
                           TouchedPicture(ArtworkPicture(0, 6, 16, 16), 61, 3)};
        m_original = PathOf("original.bin");
        fixtures::WriteFile(m_original, fixtures::BuildFirmware(original).bytes);
        m_target = PathOf("target.bin");
        fixtures::WriteFile(m_target, fixtures::BuildFirmware(target).bytes);
        m_theme = PathOf("theme");
        fs::create_directories(m_theme);
        // Each file has the size of its picture in the original: 16 for 1, 2 and 6, and 8 for 3
        // and 4. Naming the type of the first pair lets the others be plain braces.
        for (const auto& [id, side] :
             {std::pair{1, 16}, {2, 16}, {3, 8}, {4, 8}, {6, 16}, {7, 8}}) {
            // The PNG is written under one name each time and moved away at once, so the theme
            // folder holds nothing but the renamed files.
            fs::rename(WriteEditedPng("edited.png", side, side),
                       m_theme + "/pic" + std::to_string(id) + ".png");
        }
    }
    std::string m_original;
    std::string m_target;
    std::string m_theme;
};

TEST_F(CliPort, RenamesEachFileForTheTargetAndSaysWhyTheOthersHaveNoPlace) {
    const std::string out = PathOf("ported");
    const CliRun run = RunCli({"port", m_theme, "--from", m_original, "--to", m_target, "-o", out});
    // Status 3 tells that some files found no place. It isn't an error, so the reasons are in the
    // listing and the error output stays empty.
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "1\t10\texact\n"
              "2\t20\tsimilar\n"
              "3\t30,31\texact\n"
              "4\t-\tmissing\n"
              "6\t-\tambiguous\n"
              "7\t-\tnot in original\n");
    // A directory iterator gives its entries in no defined order, so the names are sorted before
    // comparing.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"pic10.png", "pic20.png", "pic30.png", "pic31.png"}));
    // The copies must equal the theme's files byte for byte: port renames and doesn't encode the
    // PNG again. pic3.png is expected twice, for 30 and 31.
    for (const auto& [copy, file] : {std::pair{"/pic10.png", "/pic1.png"},
                                     {"/pic20.png", "/pic2.png"},
                                     {"/pic30.png", "/pic3.png"},
                                     {"/pic31.png", "/pic3.png"}}) {
        EXPECT_EQ(fixtures::ReadFile(out + copy), fixtures::ReadFile(m_theme + file)) << copy;
    }

    // Runs again into the folder that the first run filled; the files already there don't change
    // the outcome.
    const CliRun json =
        RunCli({"port", m_theme, "--from", m_original, "--to", m_target, "-o", out, "--json"});
    EXPECT_EQ(json.status, 3);
    const nlohmann::json lines = nlohmann::json::parse(json.out);
    ASSERT_EQ(lines.size(), 6u);
    // targets is a list even for a single picture, and new repeats its first entry: 10 here, and
    // 30 of 30 and 31 below.
    EXPECT_EQ(lines[0],
              (nlohmann::json{{"old", 1}, {"new", 10}, {"targets", {10}}, {"match", "exact"}}));
    EXPECT_EQ(lines[2],
              (nlohmann::json{{"old", 3}, {"new", 30}, {"targets", {30, 31}}, {"match", "exact"}}));
    // Without a place, new is null and targets an empty list. It is spelled array() because empty
    // braces would make a null.
    EXPECT_EQ(lines[3], (nlohmann::json{{"old", 4},
                                        {"new", nullptr},
                                        {"targets", nlohmann::json::array()},
                                        {"match", "missing"}}));
}

TEST_F(CliPort, ExitsZeroWhenEveryFileIsPlacedAndTwoWhenAnInputCannotBeRead) {
    // Takes away the files that had no place, which leaves 1, 2 and 3, each with a match. Pictures
    // that have no file in the theme don't affect the status.
    for (const char* name : {"/pic4.png", "/pic6.png", "/pic7.png"}) {
        fs::remove(m_theme + name);
    }
    const std::string out = PathOf("ported");
    const CliRun placed =
        RunCli({"port", m_theme, "--from", m_original, "--to", m_target, "-o", out});
    EXPECT_EQ(placed.status, 0) << placed.err;
    EXPECT_EQ(placed.out, "1\t10\texact\n2\t20\tsimilar\n3\t30,31\texact\n");

    const std::string missing = PathOf("missing.bin");
    // Makes each of the inputs unreadable in turn, the original, the target and the theme folder,
    // while the other two stay good.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"port", m_theme, "--from", missing, "--to", m_target, "-o", out},
          {"port", m_theme, "--from", m_original, "--to", missing, "-o", out},
          {"port", PathOf("no-theme"), "--from", m_original, "--to", m_target, "-o", out}}) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_NE(run.err, "");
    }
}

// In one step, the same firmware as port followed by import-all of what it wrote; the files that
// have no place are passed over with their reasons.
TEST_F(CliPort, ImportAllMadeForEqualsPortThenImportAll) {
    // The result goes to a file of its own, so the two-step route below can start from the same
    // unchanged target.
    const std::string direct = PathOf("direct.bin");
    const CliRun run =
        RunCli({"import-all", m_target, m_theme, "--made-for", m_original, "-o", direct});
    EXPECT_EQ(run.status, 3) << run.err;
    // The new ID comes first, then the file it was taken from, so pic3.png is named once for each
    // of its two places.
    EXPECT_EQ(run.out, "10\t" + m_theme + "/pic1.png\n20\t" + m_theme + "/pic2.png\n30\t" +
                           m_theme + "/pic3.png\n31\t" + m_theme + "/pic3.png\n");
    // The message for 7 names the original and not the target, because the search already ends
    // there: the theme has a file for a picture that firmware lacks.
    EXPECT_EQ(run.err, "Skipped: " + m_theme + "/pic4.png matches no picture of " + m_target +
                           "! (missing)\nSkipped: " + m_theme +
                           "/pic6.png matches several pictures of " + m_target +
                           "! (ambiguous)\nSkipped: " + m_theme + "/pic7.png names no picture of " +
                           m_original + "! (not in original)\n");

    const std::string ported = PathOf("ported");
    ASSERT_EQ(
        RunCli({"port", m_theme, "--from", m_original, "--to", m_target, "-o", ported}).status, 3);
    const std::string twoSteps = PathOf("two-steps.bin");
    const CliRun imported = RunCli({"import-all", m_target, ported, "-o", twoSteps});
    // Status 0 this time: the folder that port wrote holds only files with a place, so nothing is
    // skipped.
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(fixtures::ReadFile(direct), fixtures::ReadFile(twoSteps));
    // Two results equal to each other could both be the untouched target, so the import must also
    // have changed something.
    EXPECT_NE(fixtures::ReadFile(direct), fixtures::ReadFile(m_target));
}

}  // namespace
}  // namespace tessel
