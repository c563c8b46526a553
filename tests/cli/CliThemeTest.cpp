// Themes from the command line: export-all --changed-from writes only what a firmware changed,
// and import-all --skip-mismatched or --check applies a folder to a firmware whose pictures differ
// a little, passing over the files it cannot use.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/MessagesTestSupport.h"
#include "tests/cli/CliTestSupport.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::RunCli;

class CliTheme : public testing::CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        WriteFirmware(testing::CliFirmwareSpec());
        folder = PathOf("theme");
        fs::create_directories(folder);
    }
    std::string InTheme(const std::string& name, const std::string& written) const {
        const std::string path = folder + "/" + name;
        fs::rename(written, path);
        return path;
    }
    std::string folder;
};

TEST_F(CliTheme, SkipMismatchedAppliesWhatFitsAndListsWhatItPassedOver) {
    const std::string fits = InTheme("pic3.png", WriteEditedPng("a.png", 5, 2));
    const std::string absent = InTheme("pic99.png", WriteEditedPng("b.png", 5, 2));
    const std::string wrongSize = InTheme("pic7.png", WriteEditedPng("c.png", 4, 4));
    std::vector<uint8_t> damaged = fixtures::ReadFile(WriteEditedPng("d.png", 6, 6));
    damaged.resize(damaged.size() / 2);
    const std::string cut = folder + "/pic12.png";
    fixtures::WriteFile(cut, damaged);
    const std::vector<uint8_t> original = FirmwareBytes();
    const std::string out = PathOf("out.bin");

    for (const std::string flag : {"--check", "--skip-mismatched"}) {
        const std::set<std::string> entriesBefore = Entries();
        const CliRun run = RunCli({"import-all", m_firmware, folder, flag, "-o", out});
        if (flag == "--check") {
            EXPECT_EQ(Entries(), entriesBefore) << "--check wrote a file";
            EXPECT_FALSE(fs::exists(out));
        }
        EXPECT_EQ(run.status, 3) << flag;
        // In file-name order: pic12, pic3, pic7, pic99.
        EXPECT_EQ(run.out, "3\t" + fits + "\n") << flag;
        const std::string err = run.err;
        EXPECT_EQ(
            err.find("Skipped: " + messages::DamagedPng(cut, "the file ends too early") + "\n"), 0u)
            << err;
        EXPECT_NE(err.find("Skipped: " + messages::NotTheRightSize(wrongSize) + " ("),
                  std::string::npos)
            << err;
        EXPECT_NE(err.find("Skipped: " + messages::NonExistantImageWithId(absent, 99) + "\n"),
                  std::string::npos)
            << err;
        EXPECT_EQ(FirmwareBytes(), original) << flag;
    }
    // --check wrote nothing; --skip-mismatched wrote picture 3 alone.
    ASSERT_TRUE(fs::exists(out));
    const CliRun listed = RunCli({"diff", m_firmware, out});
    EXPECT_EQ(listed.out, "3\tchanged\n");

    // Without the files it cannot use, nothing is skipped and the status is 0.
    for (const std::string& path : {absent, wrongSize, cut}) {
        fs::remove(path);
    }
    const std::set<std::string> entriesBefore = Entries();
    const std::vector<uint8_t> firmwareBefore = FirmwareBytes();
    EXPECT_EQ(RunCli({"import-all", m_firmware, folder, "--check"}).status, 0);
    EXPECT_EQ(FirmwareBytes(), firmwareBefore);
    EXPECT_EQ(Entries(), entriesBefore);
}

TEST_F(CliTheme, ExportChangedFromWritesOnlyThePicturesWhoseWordsDiffer) {
    const std::string modified = PathOf("modified.bin");
    ASSERT_EQ(RunCli({"import", m_firmware, "3", WriteEditedPng("new3.png", 5, 2), "-o", modified})
                  .status,
              0);
    const CliRun run = RunCli({"export-all", modified, folder, "--changed-from", m_firmware});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, folder + "/pic3.png\n");
    EXPECT_EQ(RunCli({"export-all", m_firmware, PathOf("none"), "--changed-from", m_firmware}).out,
              "");
    const CliRun missing =
        RunCli({"export-all", modified, folder, "--changed-from", PathOf("missing.bin")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err,
              messages::CouldNotOpenBecause(PathOf("missing.bin"), Cause::kDoesNotExist) + "\n");
}

// export-all --changed-from, then import-all of the folder into the original: the original
// becomes the modified firmware picture for picture, run as the command line's manual writes it
// (the default conversion, classic) and with every conversion asked for by name.
TEST_F(CliTheme, AThemeExportedAndAppliedToTheOriginalReproducesTheModifiedPictures) {
    const std::string modified = PathOf("modified.bin");
    ASSERT_EQ(RunCli({"import", m_firmware, "3", WriteEditedPng("new3.png", 5, 2), "-o", modified})
                  .status,
              0);
    ASSERT_EQ(RunCli({"import", modified, "12", WriteEditedPng("new12.png", 6, 6)}).status, 0);
    ASSERT_EQ(RunCli({"export-all", modified, folder, "--changed-from", m_firmware}).status, 0);
    const std::string applied = PathOf("applied.bin");
    const std::vector<std::vector<std::string>> conversions = {{},
                                                               {"--dither", "classic"},
                                                               {"--dither", "nearest"},
                                                               {"--dither", "ordered"},
                                                               {"--dither", "diffusion"}};
    for (const std::vector<std::string>& conversion : conversions) {
        std::vector<std::string> command = {"import-all",        m_firmware, folder,
                                            "--skip-mismatched", "-o",       applied};
        command.insert(command.end(), conversion.begin(), conversion.end());
        const std::string what = conversion.empty() ? "as written" : conversion.back();
        const CliRun run = RunCli(command);
        EXPECT_EQ(run.status, 0) << what << ": " << run.err;
        const CliRun diff = RunCli({"diff", modified, applied});
        EXPECT_EQ(diff.status, 0) << what << ": " << diff.out;
    }
}

}  // namespace
}  // namespace tessel
