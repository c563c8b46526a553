/*
 * Runs export and export-all on a firmware built from a spec, then checks the exit status, both
 * output streams and the files left on disk. The PNG bytes expected are not stored anywhere:
 * CoreExport has the library's ExportPng make them from the same firmware file, so the tests hold
 * the command line to the library's result. The firmware must therefore be written before either
 * of them is used. Standard output is reserved for what was written, while skipped pictures,
 * removed files and progress belong on standard error, and several tests depend on that split.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "png/PngExport.h"
#include "tests/MessagesTestSupport.h"
#include "tests/cli/CliTestSupport.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::Load;
using testing::RunCli;

class CliExport : public testing::CliTest {
protected:
    // What the core's own export writes for picture `id` of firmware.bin.
    std::vector<uint8_t> CoreExport(uint32_t id,
                                    PictureFormats formats = PictureFormats::kArgb4444Only) {
        // The file goes into the test's own folder, which some tests also export into, so it is
        // removed again before returning.
        const std::string path = PathOf("core-export.png");
        const auto result = ExportPng(*Load(FirmwareBytes()), id, path, formats);
        // An ASSERT macro returns without a value and would not compile in a function that returns
        // one, so a failed export is recorded here and the function goes on.
        EXPECT_TRUE(result.has_value()) << testing::MessageOf(result);
        std::vector<uint8_t> bytes = fixtures::ReadFile(path);
        fs::remove(path);
        return bytes;
    }
};

TEST_F(CliExport, WritesWhatTheCoreExportWrites) {
    WriteFirmware(testing::CliFirmwareSpec());
    struct Case {
        std::string idText;
        uint32_t id;
    };
    // "012" must be read as decimal 12 and not as octal 10, and the message then gives the ID as
    // 12, without the zero.
    for (const Case& c : {Case{"7", testing::kPictureA}, Case{"3", testing::kPictureB},
                          Case{"12", testing::kPictureC}, Case{"012", testing::kPictureC}}) {
        const std::string out = PathOf("out.png");
        const CliRun run = RunCli({"export", m_firmware, c.idText, out});
        ASSERT_EQ(run.status, 0) << c.idText << run.err;
        EXPECT_EQ(run.out, "Wrote picture " + std::to_string(c.id) + " to " + out + "\n");
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(fixtures::ReadFile(out), CoreExport(c.id)) << c.idText;
        // Each case writes to the same path, so a file left behind could let a later run that
        // wrote nothing pass the check that it exists.
        fs::remove(out);
    }
}

TEST_F(CliExport, RefusesWhatCannotBeAPngAndWritesNothing) {
    const std::vector<uint8_t> firmware = WriteFirmware(testing::CliFirmwareSpec()).bytes;
    const std::string out = PathOf("out.png");
    const std::string inMissingFolder = PathOf("missing/out.png");
    struct Case {
        uint32_t id;
        std::string path;
        std::string err;  // the whole message, or its start when it ends in a system reason
        bool wholeMessage;
    };
    // The first five cases name a writable path, so the picture is the reason for refusal; the
    // last names a good picture, so the path is.
    const std::vector<Case> cases = {
        {testing::kAbsentPicture, out, messages::NoSuchPicture(testing::kAbsentPicture), true},
        {testing::kRowWithoutPicture, out, messages::NoSuchPicture(testing::kRowWithoutPicture),
         true},
        {testing::kOtherFormatPicture, out,
         messages::NotOfChosenFormat(testing::kOtherFormatPicture, PictureFormats::kArgb4444Only),
         true},
        {testing::kEmptyPicture, out, messages::EmptyPicture(testing::kEmptyPicture), true},
        {testing::kPictureA, inMissingFolder, "Could not write " + inMissingFolder + "! (", false},
    };
    for (const Case& c : cases) {
        const CliRun run = RunCli({"export", m_firmware, std::to_string(c.id), c.path});
        EXPECT_EQ(run.status, 1) << c.id;
        EXPECT_EQ(run.out, "") << c.id;
        if (c.wholeMessage) {
            EXPECT_EQ(run.err, c.err + "\n") << c.id;
        } else {
            // rfind with position 0 looks only at the start of the text, so 0 means that it begins
            // with c.err. What follows the parenthesis is the system's wording and is not
            // compared.
            EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << run.err;
        }
        EXPECT_FALSE(fs::exists(c.path)) << c.id;
    }
    // export does not create the folder of its output path, whereas export-all does create the one
    // it is given.
    EXPECT_FALSE(fs::exists(PathOf("missing")));
    EXPECT_EQ(FirmwareBytes(), firmware);
}

TEST_F(CliExport, ExportAllWritesEveryListedPictureOnceIntoAFolderItCreates) {
    WriteFirmware(testing::CliFirmwareSpec());
    // Neither "themes" nor "mine" exists yet, so both levels have to be created.
    const std::string folder = PathOf("themes/mine");
    const CliRun run = RunCli({"export-all", m_firmware, folder});
    // The empty picture is reported on standard error but does not make the command fail.
    ASSERT_EQ(run.status, 0) << run.err;

    const std::vector<uint32_t> written = {testing::kPictureA, testing::kPictureB,
                                           testing::kPictureC};
    std::string listed;
    for (const uint32_t id : written) {
        const std::string path = folder + "/pic" + std::to_string(id) + ".png";
        listed += path + "\n";
        EXPECT_EQ(fixtures::ReadFile(path), CoreExport(id)) << id;
    }
    EXPECT_EQ(run.out, listed);
    // The empty picture is listed by the window but has no pixels for a PNG.
    EXPECT_EQ(run.err, messages::EmptyPicture(testing::kEmptyPicture) + "\n");
    // Counting the entries shows that nothing else is left in the folder, such as a temporary file
    // or a PNG for the empty picture.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);
}

TEST_F(CliExport, AllFormatsExportsRgb565PicturesTooAsTheCoreDoes) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::string out = PathOf("out.png");
    const std::string rgb565 = std::to_string(testing::kOtherFormatPicture);
    // The same picture is first refused without the option, so the success below can only be due
    // to --all-formats.
    const CliRun refused = RunCli({"export", m_firmware, rgb565, out});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, messages::NotOfChosenFormat(testing::kOtherFormatPicture,
                                                       PictureFormats::kArgb4444Only) +
                               "\n");
    EXPECT_FALSE(fs::exists(out));

    const CliRun run = RunCli({"export", "--all-formats", m_firmware, rgb565, out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote picture " + rgb565 + " to " + out + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(fixtures::ReadFile(out),
              CoreExport(testing::kOtherFormatPicture, PictureFormats::kAll));

    const std::string folder = PathOf("all");
    // The option comes last here and before the firmware in the export above: both positions have
    // to work.
    const CliRun all = RunCli({"export-all", m_firmware, folder, "--all-formats"});
    ASSERT_EQ(all.status, 0) << all.err;
    // In the order of the picture table: 7, 3, 41, 12; 5 is empty and 7 is written once.
    const std::vector<uint32_t> written = {testing::kPictureA, testing::kPictureB,
                                           testing::kOtherFormatPicture, testing::kPictureC};
    std::string listed;
    for (const uint32_t id : written) {
        const std::string path = folder + "/pic" + std::to_string(id) + ".png";
        listed += path + "\n";
        EXPECT_EQ(fixtures::ReadFile(path), CoreExport(id, PictureFormats::kAll)) << id;
    }
    EXPECT_EQ(all.out, listed);
    EXPECT_EQ(all.err, messages::EmptyPicture(testing::kEmptyPicture) + "\n");
}

TEST_F(CliExport, ExportAllKeepsOtherFilesAndRefusesAFolderItCannotCreate) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::string kept = WritePng("notes.txt", {'h', 'i'});
    // Three bytes that are no PNG stand under a name the export will write, so the comparison
    // below shows that an existing file is replaced whole.
    const std::string stale = WritePng("pic7.png", {1, 2, 3});
    const CliRun run = RunCli({"export-all", m_firmware, m_folder.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(fixtures::ReadFile(kept), (std::vector<uint8_t>{'h', 'i'}));
    EXPECT_EQ(fixtures::ReadFile(stale), CoreExport(testing::kPictureA));

    // A path that runs through a plain file cannot become a folder, so the creation fails whatever
    // the user's permissions.
    const std::string file = WritePng("a-file", {0});
    const CliRun refused = RunCli({"export-all", m_firmware, file + "/pictures"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind("Could not create the folder " + file + "/pictures! (", 0), 0u)
        << refused.err;
}

// Builds the expected notice without its line end. `id` is the number that the removed name reads
// as: "pic 12.png" gives 12, the picture now held by pic12.png. Both names are full paths.
std::string Removed(const std::string& removed, uint32_t id, const std::string& written) {
    return "Removed " + removed + ", which named picture " + std::to_string(id) + " as " + written +
           " now does";
}

// A folder holding pic00007.png besides the pic7.png written would give Load All PNGs picture 7
// twice: the other spelling goes, and standard error says so; standard output still lists only
// the files written, as scripts read it.
TEST_F(CliExport, ExportAllRemovesAnotherSpellingOfEachIdItWrites) {
    WriteFirmware(testing::CliFirmwareSpec());
    // Leading zeros, a plus sign and a space before the digits: each still reads as an ID that
    // this export writes, here 7, 3 and 12.
    const std::vector<std::string> others = {"pic00007.png", "pic+3.png", "pic 12.png"};
    for (const std::string& name : others) {
        WritePng(name, {1});
    }
    // Another picture's file, one that names no picture, and one Load All would not read stay.
    const std::vector<std::string> kept = {"pic0099.png", "pic7.old.png", ".pic007.png",
                                           "Pic007.png"};
    for (const std::string& name : kept) {
        WritePng(name, {2});
    }
    const std::string folder = m_folder.string();
    const CliRun run = RunCli({"export-all", m_firmware, folder});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              PathOf("pic7.png") + "\n" + PathOf("pic3.png") + "\n" + PathOf("pic12.png") + "\n");
    // In file-name order, after what the export says of its own pictures.
    EXPECT_EQ(run.err, messages::EmptyPicture(testing::kEmptyPicture) + "\n" +
                           Removed(PathOf("pic 12.png"), 12, PathOf("pic12.png")) + "\n" +
                           Removed(PathOf("pic+3.png"), 3, PathOf("pic3.png")) + "\n" +
                           Removed(PathOf("pic00007.png"), 7, PathOf("pic7.png")) + "\n");
    for (const std::string& name : others) {
        EXPECT_FALSE(fs::exists(PathOf(name))) << name;
    }
    for (const std::string& name : kept) {
        EXPECT_EQ(fixtures::ReadFile(PathOf(name)), std::vector<uint8_t>{2}) << name;
    }
    // Each written picture once, in the folder's file-name order.
    const CliRun check = RunCli({"import-all", m_firmware, folder, "--check"});
    EXPECT_EQ(check.status, 3) << check.err;
    // pic12.png comes before pic3.png because names are compared as text, '1' before '3', and not
    // as numbers.
    EXPECT_EQ(check.out, "12\t" + PathOf("pic12.png") + "\n3\t" + PathOf("pic3.png") + "\n7\t" +
                             PathOf("pic7.png") + "\n");
}

TEST_F(CliExport, ExportAllShowsItsProgressOnlyOnATerminal) {
#ifdef _WIN32
    GTEST_SKIP() << "needs a pseudo-terminal for standard error, which Windows cannot hand a child";
#else
    WriteFirmware(testing::CliFirmwareSpec());
    const std::string folder = PathOf("pictures");
    const CliRun plain = RunCli({"export-all", m_firmware, folder});
    // Exports again into the same folder, this time with standard error on a terminal; standard
    // output must not change for it.
    const CliRun shown = testing::RunCliOnTerminal({"export-all", m_firmware, folder});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, plain.out);
    const std::string empty = messages::EmptyPicture(testing::kEmptyPicture) + "\n";
    EXPECT_EQ(plain.err, empty);
    // One line rewritten in place, then blanked, so that the messages start a line of their own.
    EXPECT_EQ(shown.err, "\rExporting 0/3\rExporting 1/3\rExporting 2/3\rExporting 3/3\r" +
                             std::string(13, ' ') + "\r" + empty);
#endif
}

}  // namespace
}  // namespace tessel
