// Theme files from the command line: make-theme writes what an edit changed, apply-theme places
// each picture in any firmware by its original's content, and a theme file it cannot use is
// refused with nothing written.

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/cli/CliTestSupport.h"
#include "tests/fixtures/ZipWriter.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using fixtures::ArtworkPicture;
using fixtures::PictureSpec;
using fixtures::TouchedPicture;
using testing::CliRun;
using testing::RunCli;

PictureSpec Art(uint32_t id, uint32_t seed) {
    return ArtworkPicture(id, seed, 16, 16);
}

// The files of a zip archive, read with libzip itself, as an unzip program reads them.
std::vector<fixtures::ZipEntrySpec> Unpacked(const std::string& path) {
    std::vector<fixtures::ZipEntrySpec> entries;
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    EXPECT_NE(archive, nullptr) << error;
    if (archive == nullptr) {
        return entries;
    }
    for (zip_int64_t index = 0; index < zip_get_num_entries(archive, 0); ++index) {
        zip_stat_t stat;
        EXPECT_EQ(zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat), 0);
        std::vector<uint8_t> bytes(stat.size);
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0);
        EXPECT_EQ(zip_fread(file, bytes.data(), bytes.size()),
                  static_cast<zip_int64_t>(bytes.size()));
        zip_fclose(file);
        entries.push_back({stat.name, bytes});
    }
    zip_discard(archive);
    return entries;
}

// The original holds four pictures, all four edited. In the target, 1 is there twice (10 and
// 11), 2 was touched up (20), 3 was touched up about as much twice (30 and 31), 4 is gone.
class CliThemeFile : public testing::CliTest {
protected:
    void SetUp() override {
        CliTest::SetUp();
        m_original = Write("original.bin", {Art(1, 1), Art(2, 2), Art(3, 3), Art(4, 4)});
        m_edited = Write("edited.bin", {Art(1, 101), Art(2, 102), Art(3, 103), Art(4, 104)});
        m_target = Write("target.bin", {Art(10, 1), TouchedPicture(Art(0, 2), 20, 2),
                                        TouchedPicture(Art(0, 3), 30, 2), Art(11, 1),
                                        TouchedPicture(Art(0, 3), 31, 3)});
        m_theme = PathOf("theme.zip");
    }
    std::string Write(const std::string& name, const std::vector<PictureSpec>& pictures) const {
        fixtures::FirmwareSpec spec;
        spec.pictures = pictures;
        spec.correctChecksums = true;
        const std::string path = PathOf(name);
        fixtures::WriteFile(path, fixtures::BuildFirmware(spec).bytes);
        return path;
    }
    std::string m_original;
    std::string m_edited;
    std::string m_target;
    std::string m_theme;
};

TEST_F(CliThemeFile, AppliesEachPictureWhereItsOriginalIsAndSaysWhere) {
    const CliRun made = RunCli({"make-theme", m_original, m_edited, "-o", m_theme});
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.out, "Wrote a theme of 4 pictures to " + m_theme + "\n");

    const std::string lines =
        "1\t10,11\texact\n"
        "2\t20\tsimilar\n"
        "3\t-\tambiguous\n"
        "4\t-\tmissing\n";
    const std::vector<uint8_t> target = fixtures::ReadFile(m_target);
    const std::set<std::string> before = Entries();
    const CliRun checked = RunCli({"apply-theme", m_target, m_theme, "--check"});
    EXPECT_EQ(checked.status, 3) << checked.err;
    EXPECT_EQ(checked.out, lines);
    EXPECT_EQ(Entries(), before) << "--check wrote a file";

    const std::string out = PathOf("out.bin");
    const CliRun applied = RunCli({"apply-theme", m_target, m_theme, "-o", out});
    EXPECT_EQ(applied.status, 3) << applied.err;
    EXPECT_EQ(applied.out, lines);
    EXPECT_EQ(applied.err, "");
    EXPECT_EQ(fixtures::ReadFile(m_target), target);
    const std::string expected =
        Write("expected.bin", {Art(10, 101), Art(20, 102), TouchedPicture(Art(0, 3), 30, 2),
                               Art(11, 101), TouchedPicture(Art(0, 3), 31, 3)});
    const CliRun diff = RunCli({"diff", out, expected});
    EXPECT_EQ(diff.status, 0) << diff.out;

    // Every picture placed: 0.
    const std::string one = PathOf("one.zip");
    const std::string edited1 =
        Write("edited1.bin", {Art(1, 101), Art(2, 2), Art(3, 3), Art(4, 4)});
    ASSERT_EQ(RunCli({"make-theme", m_original, edited1, "-o", one}).status, 0);
    const CliRun all = RunCli({"apply-theme", m_target, one, "--check"});
    EXPECT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "1\t10,11\texact\n");
}

// Unzipped, a theme file is a folder of pic<ID>.png that import-all applies to the original,
// which becomes the edited firmware.
TEST_F(CliThemeFile, UnzippedItIsAFolderImportAllReadsBackToTheEditedFirmware) {
    ASSERT_EQ(RunCli({"make-theme", m_original, m_edited, "-o", m_theme}).status, 0);
    const std::string folder = PathOf("unzipped");
    fs::create_directories(folder);
    const std::vector<fixtures::ZipEntrySpec> files = Unpacked(m_theme);
    EXPECT_EQ(files.size(), 5u);
    for (const fixtures::ZipEntrySpec& file : files) {
        fixtures::WriteFile(folder + "/" + file.name, file.data);
    }
    const std::string out = PathOf("out.bin");
    const CliRun imported = RunCli({"import-all", m_original, folder, "-o", out});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(RunCli({"diff", out, m_edited}).status, 0);
}

TEST_F(CliThemeFile, AThemeOrFirmwareItCannotUseIsRefusedWithNothingWritten) {
    ASSERT_EQ(RunCli({"make-theme", m_original, m_edited, "-o", m_theme}).status, 0);
    std::vector<fixtures::ZipEntrySpec> files = Unpacked(m_theme);
    // Picture 1 goes to 10 and 11; a PNG that goes nowhere would never be read.
    ASSERT_EQ(files[1].name, "pic1.png");
    files[1].data.resize(files[1].data.size() / 2);
    const std::string cut = PathOf("cut.zip");
    fixtures::WriteFile(cut, fixtures::BuildZip(files));
    const std::string hostile = PathOf("hostile.zip");
    fixtures::WriteFile(hostile, fixtures::BuildZip({{"../pic1.png", {1, 2, 3}}}));
    const std::string damaged = PathOf("damaged.zip");
    fixtures::WriteFile(damaged, fixtures::BuildZip({{"theme.json", {'{'}}}));
    const std::string missing = PathOf("missing.zip");
    const std::string notFirmware = PathOf("not-firmware.bin");
    fixtures::WriteFile(notFirmware, {1, 2, 3});
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } cases[] = {
        {"a name that climbs out of its folder",
         {"apply-theme", m_target, hostile},
         2,
         hostile +
             " holds a file named \"../pic1.png\", which would be unpacked outside the folder it "
             "is unpacked in!\n"},
        {"a damaged theme.json",
         {"apply-theme", m_target, damaged},
         2,
         damaged + " has a damaged theme.json! ("},
        {"no theme file", {"apply-theme", m_target, missing}, 2, "Could not open " + missing + "!"},
        {"a PNG cut short",
         {"apply-theme", m_target, cut},
         1,
         cut + "/pic1.png is a damaged PNG file! (the file ends too early)\n"},
        {"a PNG cut short, only checked",
         {"apply-theme", m_target, cut, "--check"},
         1,
         cut + "/pic1.png is a damaged PNG file! (the file ends too early)\n"},
        {"no firmware",
         {"apply-theme", notFirmware, m_theme},
         2,
         "Invalid firmware! File doesn't meet minimum length requirements!\n"},
        {"a firmware that cannot be made a theme of",
         {"make-theme", notFirmware, m_edited, "-o", PathOf("new.zip")},
         1,
         // Of two firmwares, the one refused is named.
         notFirmware + ": Invalid firmware! File doesn't meet minimum length requirements!\n"},
        {"a wrong command line", {"apply-theme", m_target}, 2, ""},
    };
    const std::vector<uint8_t> target = fixtures::ReadFile(m_target);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::set<std::string> before = Entries();
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        EXPECT_EQ(Entries(), before);
        EXPECT_EQ(fixtures::ReadFile(m_target), target);
    }
}

}  // namespace
}  // namespace tessel
