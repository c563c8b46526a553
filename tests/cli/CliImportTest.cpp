/*
 * Runs the command line's import and import-all on a generated firmware file and holds the result
 * against the bytes the core gives for the same pictures and options. The tests share a pattern:
 * WriteFirmware puts the starting file on disk, a helper makes PNGs, the expected bytes come from
 * a direct ImportPng and SaveFirmwareToPath, and then RunCli is checked for exit status, both
 * output streams and the files left behind. The expected bytes are computed from whatever the
 * firmware file holds at that moment, so they have to be taken before a run that changes it in
 * place. Refusals are tested as much as successes: they must leave the firmware byte for byte as
 * it was and create no output file.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "model/SafeSave.h"
#include "png/PngImport.h"
#include "tests/MessagesTestSupport.h"
#include "tests/cli/CliTestSupport.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using testing::CliRun;
using testing::Load;
using testing::RunCli;

// OnlyPictureAndChecksumsDiffer takes two 40-byte entries from here, each with a 4-byte checksum
// 28 bytes in. The bytes allowed to change are therefore 0x421C to 0x421F and 0x4244 to 0x4247.
constexpr uint32_t kDirectoryStart = 0x4200;
constexpr uint32_t kEntrySize = 40;
constexpr uint32_t kChecksumField = 28;
// Pixel data starts this many bytes after a record's position; the header before it must stay
// unchanged by an import.
constexpr uint32_t kRecordHeaderSize = 28;

// Adds to the shared fixture the reference result and correctly sized PNGs. Both helpers read the
// firmware file from disk, so WriteFirmware has to come first in a test.
class CliImport : public testing::CliTest {
protected:
    // firmware.bin after the core's import of each (PNG, ID) in turn and its safe save.
    std::vector<uint8_t> CoreImportAndSave(
        const std::vector<std::pair<std::string, uint32_t>>& imports,
        PictureFormats formats = PictureFormats::kArgb4444Only,
        DitherMode dither = DitherMode::kClassic, std::optional<FitWay> fit = std::nullopt) {
        // Works on a model loaded from the file's current bytes, so the firmware on disk stays as
        // it is. Called after an in-place import, this would build on the imported pictures
        // instead of the original ones.
        auto firmware = Load(FirmwareBytes());
        for (const auto& [png, id] : imports) {
            // The imports build up in the one model and are saved once at the end, as import-all
            // does for a folder. An empty list therefore gives the bytes of a plain load and save.
            const auto result =
                ImportPng(*firmware, png, id, ImportOptions{true, formats, dither, fit});
            // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return without a
            // value and this method has to return one. After a failure it goes on, and the test
            // then compares against an incomplete reference.
            EXPECT_TRUE(result.has_value()) << testing::MessageOf(result);
        }
        const std::string path = PathOf("core-saved.bin");
        EXPECT_TRUE(SaveFirmwareToPath(*firmware, path).has_value());
        // The bytes have to be read before the file is removed; removing it keeps the reference
        // copy from lying among the test's own files.
        std::vector<uint8_t> bytes = fixtures::ReadFile(path);
        fs::remove(path);
        return bytes;
    }

    // Writes an edited PNG with exactly the width and height of picture `id`, so that it passes
    // the size check without --fit. The picture must exist in the firmware, as the lookup's result
    // is dereferenced at once.
    std::string PictureSizedPng(const std::string& name, uint32_t id) {
        // The record is a view into the firmware, which must outlive it.
        const auto firmware = Load(FirmwareBytes());
        const ImageRecord& picture = *firmware->GetImage(id);
        return WriteEditedPng(name, picture.width, picture.height);
    }
};

// True when every byte that differs lies in picture `id`'s pixel rows or a checksum field.
::testing::AssertionResult OnlyPictureAndChecksumsDiffer(const std::vector<uint8_t>& before,
                                                         const std::vector<uint8_t>& after,
                                                         const fixtures::FirmwareLayout& layout,
                                                         size_t pictureIndex, uint32_t pixelBytes) {
    // Has to come first: the loop below indexes both vectors up to the size of `before`.
    if (before.size() != after.size()) {
        return ::testing::AssertionFailure() << "the size changed";
    }
    // `pictureIndex` is the picture's place in the layout, not its ID: picture 3 is passed as
    // index 1.
    const size_t pixels = layout.recordPos[pictureIndex] + kRecordHeaderSize;
    for (size_t i = 0; i < before.size(); ++i) {
        const bool inPicture = i >= pixels && i < pixels + pixelBytes;
        // The lower bound is tested before the subtraction, which is unsigned and would wrap for
        // smaller offsets. For example byte 0x4244 is 68 past the start, 68 % 40 is 28, so it is a
        // checksum byte of the second entry; 0x4248 gives 32 and is not.
        const bool inChecksum = i >= kDirectoryStart && i < kDirectoryStart + 2 * kEntrySize &&
                                (i - kDirectoryStart) % kEntrySize >= kChecksumField &&
                                (i - kDirectoryStart) % kEntrySize < kChecksumField + 4;
        // Stops at the first stray byte and names its offset, which is more use in a failure than
        // a bare mismatch of two large vectors.
        if (before[i] != after[i] && !inPicture && !inChecksum) {
            return ::testing::AssertionFailure() << "byte " << i << " changed";
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(CliImport, GivesTheBytesOfTheCoreImportAndSaveInPlaceOrToOut) {
    WriteFirmware(testing::CliFirmwareSpec(false));
    const std::string png = PictureSizedPng("edited.png", testing::kPictureB);
    const std::vector<uint8_t> original = FirmwareBytes();
    // Taken before either run, since the in-place import below changes the file this reads.
    const std::vector<uint8_t> expected = CoreImportAndSave({{png, testing::kPictureB}});
    // Without a real difference the comparisons below would also pass for a command that only
    // copied the firmware.
    ASSERT_NE(expected, original);

    const std::string out = PathOf("out.bin");
    // The -o run goes first, while the firmware is still in its original state; the check at its
    // end proves that the input was not touched, so the in-place run starts from the same bytes.
    const CliRun toOut = RunCli({"import", m_firmware, "3", png, "-o", out});
    ASSERT_EQ(toOut.status, 0) << toOut.err;
    EXPECT_EQ(toOut.out, "Wrote picture 3 from " + png + " into " + out + "\n");
    EXPECT_EQ(toOut.err, "");
    EXPECT_EQ(fixtures::ReadFile(out), expected);
    EXPECT_EQ(FirmwareBytes(), original);

    const CliRun inPlace = RunCli({"import", m_firmware, "3", png});
    ASSERT_EQ(inPlace.status, 0) << inPlace.err;
    EXPECT_EQ(inPlace.out, "Wrote picture 3 from " + png + " into " + m_firmware + "\n");
    // The same reference serves both runs: where the result is written must not influence what is
    // written.
    EXPECT_EQ(FirmwareBytes(), expected);
}

TEST_F(CliImport, ARefusedImportLeavesTheFirmwareAndWritesNoOut) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::vector<uint8_t> original = FirmwareBytes();
    // Has the size of picture 7, so the cases that use it with another ID can be refused for the
    // ID or the format but not for an unreadable file.
    const std::string rightFor7 = PictureSizedPng("right7.png", testing::kPictureA);
    // Picture 7 is 3 by 4. This one is wrong only in its width and the next only in its height, so
    // each dimension has to be checked by itself.
    const std::string wider = WriteEditedPng("wider.png", 4, 4);
    const std::string taller = WriteEditedPng("taller.png", 3, 5);
    // The name ends in .png but the first byte is 0xFF, where a PNG starts with 0x89: the content
    // decides, not the name.
    const std::string notPng = WritePng("photo.png", {0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10, 'J', 'F'});
    const std::string missing = PathOf("missing.png");
    struct Case {
        uint32_t id;
        std::string png;
        std::string err;
    };
    // One case for each reason to refuse: size, ID, pixel format, content and a file that is not
    // there. The expected texts come from the message functions, so rewording a message does not
    // break this test.
    const std::vector<Case> cases = {
        // Both sizes beside the message, as --skip-mismatched and the window give them.
        {testing::kPictureA, wider,
         messages::WithDetail(messages::NotTheRightSize(wider), messages::SizesDiffer(4, 4, 3, 4))},
        {testing::kPictureA, taller,
         messages::WithDetail(messages::NotTheRightSize(taller),
                              messages::SizesDiffer(3, 5, 3, 4))},
        {testing::kAbsentPicture, rightFor7,
         messages::NonExistantImageWithId(rightFor7, testing::kAbsentPicture)},
        {testing::kRowWithoutPicture, rightFor7,
         messages::NonExistantImageWithId(rightFor7, testing::kRowWithoutPicture)},
        {testing::kOtherFormatPicture, rightFor7, messages::NonSemitransparentImage(rightFor7)},
        {testing::kPictureA, notPng, messages::InvalidPng(notPng)},
        {testing::kPictureA, missing, messages::CouldNotOpenBecause(missing, Cause::kDoesNotExist)},
    };
    const std::string out = PathOf("out.bin");
    for (const Case& c : cases) {
        // Each case runs in place and with -o. The firmware is not written anew in between, so a
        // single refusal that changed it would also show in the cases after it.
        for (const bool toOut : {false, true}) {
            std::vector<std::string> arguments = {"import", m_firmware, std::to_string(c.id),
                                                  c.png};
            if (toOut) {
                arguments.insert(arguments.end(), {"-o", out});
            }
            const CliRun run = RunCli(arguments);
            // Status 1 stands for a refused or failed run; a command line that cannot be
            // understood gives 2, as the last test checks.
            EXPECT_EQ(run.status, 1) << c.err;
            EXPECT_EQ(run.err, c.err + "\n");
            EXPECT_EQ(run.out, "");
            EXPECT_EQ(FirmwareBytes(), original) << c.err;
            EXPECT_FALSE(fs::exists(out)) << c.err;
        }
    }
}

TEST_F(CliImport, AFailedSaveIsReportedAndChangesNothing) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::vector<uint8_t> original = FirmwareBytes();
    // The name matters: import-all is given the whole folder below and picks this file up as
    // picture 3.
    const std::string png = PictureSizedPng("pic3.png", testing::kPictureB);
    // The folder "missing" is never created, so the import itself succeeds and it is the save that
    // fails.
    const std::string out = PathOf("missing/out.bin");
    // `command` is a std::string and not a const char*, so that the == below compares the text and
    // not pointers.
    for (const std::string command : {"import", "import-all"}) {
        const std::vector<std::string> arguments =
            command == "import"
                ? std::vector<std::string>{command, m_firmware, "3", png, "-o", out}
                : std::vector<std::string>{command, m_firmware, m_folder.string(), "-o", out};
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.status, 1) << command;
        // rfind with position 0 matches only at the start, which makes this a prefix test. The
        // reason in the brackets is left open.
        EXPECT_EQ(run.err.rfind("Couldn't save the firmware. (", 0), 0u) << run.err;
        // The success lines must wait for the save: here the pictures were taken in but nothing
        // reached the disk.
        EXPECT_EQ(run.out, "") << command;
        EXPECT_EQ(FirmwareBytes(), original) << command;
    }
}

// A firmware the user marked read-only is not replaced in place, by import or import-all; -o
// elsewhere still writes, and --check writes nothing, so it runs. Checked by the file's bits, so
// root (who may write any file) is told too.
TEST_F(CliImport, AReadOnlyFirmwareIsRefusedInPlaceButOutWritesElsewhere) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::string png = PictureSizedPng("pic3.png", testing::kPictureB);
    ::chmod(m_firmware.c_str(), 0444);
    // Mode 0444 still allows reading, so the bytes can be fetched after the change of mode.
    const std::vector<uint8_t> original = FirmwareBytes();
    const std::string refusal = m_firmware +
                                " is read-only! (its permissions do not allow writing it; -o "
                                "writes the result elsewhere)\n";
    const std::string out = PathOf("out.bin");
    // The three in-place runs are refused, with --skip-mismatched making no difference. The -o
    // case is the one that creates `out`, which the checks after the loop rely on.
    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } cases[] = {
        {{"import", m_firmware, "3", png}, 1, refusal},
        {{"import-all", m_firmware, m_folder.string()}, 1, refusal},
        {{"import-all", m_firmware, m_folder.string(), "--skip-mismatched"}, 1, refusal},
        {{"import-all", m_firmware, m_folder.string(), "--check"}, 0, ""},
        {{"import", m_firmware, "3", png, "-o", out}, 0, ""},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[0] << " " << c.arguments.back();
        EXPECT_EQ(run.err, c.err) << c.arguments[0] << " " << c.arguments.back();
        EXPECT_EQ(FirmwareBytes(), original) << c.arguments[0] << " " << c.arguments.back();
    }
    EXPECT_TRUE(fs::exists(out));
    ::chmod(out.c_str(), 0444);
    // `out` exists from the loop and has just been made read-only, so the rule covers the file to
    // be written, whichever way it was named, and not just the input.
    const CliRun ontoReadOnly = RunCli({"import", m_firmware, "3", png, "-o", out});
    EXPECT_EQ(ontoReadOnly.status, 1);
    EXPECT_EQ(ontoReadOnly.err.rfind(out + " is read-only! (", 0), 0u) << ontoReadOnly.err;
}

TEST_F(CliImport, ExportThenImportOfUneditedPicturesLeavesTheFileIdentical) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::vector<uint8_t> original = FirmwareBytes();
    // Runs in place one after the other on the same file, so a picture that did not come back
    // exactly would also spoil the checks after it.
    for (const uint32_t id : {testing::kPictureA, testing::kPictureB, testing::kPictureC}) {
        const std::string png = PathOf("one.png");
        ASSERT_EQ(RunCli({"export", m_firmware, std::to_string(id), png}).status, 0);
        const CliRun run = RunCli({"import", m_firmware, std::to_string(id), png});
        ASSERT_EQ(run.status, 0) << run.err;
        // The whole file is compared, checksums included. That works because the saved checksums
        // equal those this firmware starts with.
        EXPECT_EQ(FirmwareBytes(), original) << id;
    }

    const std::string folder = PathOf("pictures");
    ASSERT_EQ(RunCli({"export-all", m_firmware, folder}).status, 0);
    const CliRun run = RunCli({"import-all", m_firmware, folder});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(FirmwareBytes(), original);
}

TEST_F(CliImport, ImportAllOfOneEditedFileChangesOnlyThatPictureAndTheChecksums) {
    const fixtures::FirmwareLayout layout = WriteFirmware(testing::CliFirmwareSpec());
    const std::vector<uint8_t> original = FirmwareBytes();
    const std::string folder = PathOf("pictures");
    ASSERT_EQ(RunCli({"export-all", m_firmware, folder}).status, 0);
    const std::string edited = folder + "/pic3.png";
    // The exported file is deleted first, so that the rename has no existing target to replace.
    fs::remove(edited);
    fs::rename(PictureSizedPng("edited.png", testing::kPictureB), edited);
    // The reference imports just the edited picture, while the command reads all three files of
    // the folder. Equal bytes therefore also show that the two unedited pictures were written back
    // unchanged.
    const std::vector<uint8_t> expected = CoreImportAndSave({{edited, testing::kPictureB}});

    const std::string out = PathOf("out.bin");
    const CliRun run = RunCli({"import-all", m_firmware, folder, "-o", out});
    ASSERT_EQ(run.status, 0) << run.err;
    // One line per file, ID and path with a tab between, in order of file name and not of ID:
    // "pic12" sorts before "pic3" because '1' comes before '3'.
    EXPECT_EQ(run.out,
              "12\t" + folder + "/pic12.png\n3\t" + edited + "\n7\t" + folder + "/pic7.png\n");
    const std::vector<uint8_t> saved = fixtures::ReadFile(out);
    EXPECT_EQ(saved, expected);
    // Guards the check below, which would also hold if nothing had changed. The range allowed
    // there is 7 * 2 + 5 * 2 = 24 bytes: the first row with its padding, then the second up to its
    // last pixel.
    EXPECT_NE(saved, original);
    // Picture 3 is the second row: 2 rows 7 words apart, 5 of them written.
    EXPECT_TRUE(OnlyPictureAndChecksumsDiffer(original, saved, layout, 1, 7 * 2 + 5 * 2));
    EXPECT_EQ(FirmwareBytes(), original);
}

TEST_F(CliImport, ImportAllIsAllOrNothing) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::vector<uint8_t> original = FirmwareBytes();
    const std::string folder = PathOf("pictures");
    fs::create_directories(folder);
    // In file-name order pic12 comes before pic3 and pic7; the refusal may come first or last.
    struct Case {
        const char* what;
        // File name, then width and height of the PNG to write under it.
        std::vector<std::pair<std::string, std::pair<uint32_t, uint32_t>>> files;
        std::string refused;  // the file whose message ends the run
        std::string sizes;    // beside its message
    };
    // In the first case pic3.png fits and is taken before pic7.png is refused, so the run has to
    // drop an import that already succeeded. In the second the very first file ends the run. The
    // third has a valid size but an ID the firmware lacks.
    const std::vector<Case> cases = {
        {"last file too wide",
         {{"pic3.png", {5, 2}}, {"pic7.png", {4, 4}}},
         "pic7.png",
         messages::SizesDiffer(4, 4, 3, 4)},
        {"first file too tall",
         {{"pic12.png", {6, 7}}, {"pic3.png", {5, 2}}},
         "pic12.png",
         messages::SizesDiffer(6, 7, 6, 6)},
        {"no such picture", {{"pic3.png", {5, 2}}, {"pic99.png", {5, 2}}}, "pic99.png", ""},
    };
    const std::string out = PathOf("out.bin");
    for (const Case& c : cases) {
        for (const auto& [name, size] : c.files) {
            // Written under a neutral name outside the folder and then moved in, so import-all
            // sees only the names of the case.
            fs::rename(WriteEditedPng("tmp.png", size.first, size.second), folder + "/" + name);
        }
        const std::string refused = folder + "/" + c.refused;
        // An unknown ID has no picture size to compare with, so its message carries no sizes and
        // `sizes` stays unused.
        const std::string message =
            c.refused == "pic99.png"
                ? messages::NonExistantImageWithId(refused, 99)
                : messages::WithDetail(messages::NotTheRightSize(refused), c.sizes);
        for (const bool toOut : {false, true}) {
            std::vector<std::string> arguments = {"import-all", m_firmware, folder};
            if (toOut) {
                arguments.insert(arguments.end(), {"-o", out});
            }
            const CliRun run = RunCli(arguments);
            EXPECT_EQ(run.status, 1) << c.what;
            EXPECT_EQ(run.err, message + "\n") << c.what;
            EXPECT_EQ(run.out, "") << c.what;
            EXPECT_EQ(FirmwareBytes(), original) << c.what;
            EXPECT_FALSE(fs::exists(out)) << c.what;
        }
        // Files of one case must not reach the next: the pic12.png that is too tall would
        // otherwise be refused before pic99.png is reached.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
}

TEST_F(CliImport, ImportAllShowsItsProgressOnlyOnATerminal) {
#ifdef _WIN32
    GTEST_SKIP() << "needs a pseudo-terminal for standard error, which Windows cannot hand a child";
#else
    WriteFirmware(testing::CliFirmwareSpec());
    const std::string folder = PathOf("pictures");
    fs::create_directories(folder);
    const std::string out = PathOf("out.bin");
    WriteEditedPng("pictures/pic3.png", 5, 2);
    WriteEditedPng("pictures/pic7.png", 3, 4);
    // What wipes the progress line: back to the start, spaces over it, back again. The 13 spaces
    // are the length of "Importing 2/2"; a folder with more digits in its count would need more.
    const std::string blank = "\r" + std::string(13, ' ') + "\r";

    // Standard error is no terminal here, so no progress may appear in it. This run also supplies
    // the standard output the terminal run is compared with.
    const CliRun plain = RunCli({"import-all", m_firmware, folder, "-o", out});
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(plain.err, "");
    const CliRun shown = testing::RunCliOnTerminal({"import-all", m_firmware, folder, "-o", out});
    ASSERT_EQ(shown.status, 0) << shown.err;
    EXPECT_EQ(shown.out, plain.out);
    // The count is shown once before the first file and again after each, so two files give three
    // states, each written over the last by its carriage return.
    EXPECT_EQ(shown.err, "\rImporting 0/2\rImporting 1/2\rImporting 2/2" + blank);

    // A refusal's message starts a line of its own.
    WriteEditedPng("pictures/pic7.png", 1, 1);
    const std::string refused = folder + "/pic7.png";
    const CliRun stopped = testing::RunCliOnTerminal({"import-all", m_firmware, folder, "-o", out});
    EXPECT_EQ(stopped.status, 1);
    // pic3.png is done when pic7.png is refused, so the count stops at 1/2. The progress is wiped
    // before the message is written, or the message would follow it on the same line.
    EXPECT_EQ(stopped.err, "\rImporting 0/2\rImporting 1/2" + blank +
                               messages::WithDetail(messages::NotTheRightSize(refused),
                                                    messages::SizesDiffer(1, 1, 3, 4)) +
                               "\n");
#endif
}

TEST_F(CliImport, ImportAllFollowsTheFolderRulesOfLoadAllPngs) {
    WriteFirmware(testing::CliFirmwareSpec(false));
    const std::vector<uint8_t> original = FirmwareBytes();
    const std::string folder = PathOf("pictures");
    fs::create_directories(folder);
    const std::string out = PathOf("out.bin");

    // Nothing named pic*.png: the window's message, and nothing written.
    WriteEditedPng("pictures/other.png", 5, 2);
    // The only file has a valid PNG's content but not a picture's name, which counts as a refusal
    // and not as an empty success.
    CliRun run = RunCli({"import-all", m_firmware, folder, "-o", out});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, std::string(messages::kNoPictureFiles) + "\n");
    EXPECT_FALSE(fs::exists(out));

    const std::string missing = PathOf("missing");
    run = RunCli({"import-all", m_firmware, missing, "-o", out});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err.rfind("Could not list " + missing + "! (", 0), 0u) << run.err;
    EXPECT_FALSE(fs::exists(out));
    EXPECT_EQ(FirmwareBytes(), original);

    // Names without an ID, hidden files and folders are passed over; pic+3.png, pic 7.png and
    // pic00012.png address pictures 3, 7 and 12.
    WriteEditedPng("pictures/picture.png", 1, 1);
    // These are 1 by 1, which fits none of the pictures addressed here: if one were taken for a
    // picture, the run would be refused, so status 0 proves that they were passed over.
    WriteEditedPng("pictures/pic12.old.png", 1, 1);
    WriteEditedPng("pictures/.pic3.png", 1, 1);
    // A folder under a valid picture name, to show that the kind of entry is looked at as well as
    // the name.
    fs::create_directories(folder + "/pic7.png");
    // Unlike the first run, this one succeeds although no picture is imported: there are now names
    // of the form pic*.png, even if none leads to an import.
    run = RunCli({"import-all", m_firmware, folder, "-o", out});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    // As the window marks the firmware changed, the run saves it: with fresh checksums.
    EXPECT_EQ(fixtures::ReadFile(out), CoreImportAndSave({}));

    // The folder is empty, so a plain remove is enough. The other files stay, and have to be
    // passed over again in the next run.
    fs::remove(folder + "/pic7.png");
    const std::string plus3 = PictureSizedPng("pictures/pic+3.png", testing::kPictureB);
    const std::string blank7 = PictureSizedPng("pictures/pic 7.png", testing::kPictureA);
    const std::string zeros12 = PictureSizedPng("pictures/pic00012.png", testing::kPictureC);
    run = RunCli({"import-all", m_firmware, folder, "-o", out});
    EXPECT_EQ(run.status, 0) << run.err;
    // Sorted by the characters after "pic": the space comes before '+', and '+' before '0', which
    // gives 7, 3, 12. The paths are printed as the files are named, the IDs as plain numbers.
    EXPECT_EQ(run.out, "7\t" + blank7 + "\n3\t" + plus3 + "\n12\t" + zeros12 + "\n");
    EXPECT_EQ(fixtures::ReadFile(out), CoreImportAndSave({{blank7, testing::kPictureA},
                                                          {plus3, testing::kPictureB},
                                                          {zeros12, testing::kPictureC}}));
    EXPECT_EQ(FirmwareBytes(), original);
}

TEST_F(CliImport, AllFormatsReplacesAnRgb565PictureAsTheCoreDoes) {
    WriteFirmware(testing::CliFirmwareSpec(false));
    const std::vector<uint8_t> original = FirmwareBytes();
    const std::string rgb565 = std::to_string(testing::kOtherFormatPicture);
    // Opaque, with channels between the steps of both formats.
    const std::string png = WritePng(
        "edited.png",
        fixtures::EncodeRgbaPng(3, 3, std::vector<std::array<uint8_t, 4>>(9, {13, 131, 250, 255})));
    const std::vector<uint8_t> expected =
        CoreImportAndSave({{png, testing::kOtherFormatPicture}}, PictureFormats::kAll);
    // Makes sure that the import changes something, or the comparison with `expected` would prove
    // little.
    ASSERT_NE(expected, original);

    const std::string out = PathOf("out.bin");
    // The same command without --all-formats is refused. It runs first, while `out` does not exist
    // yet, so the check for its absence means something.
    const CliRun refused = RunCli({"import", m_firmware, rgb565, png, "-o", out});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, messages::NonSemitransparentImage(png) + "\n");
    EXPECT_FALSE(fs::exists(out));

    const CliRun run = RunCli({"import", "--all-formats", m_firmware, rgb565, png, "-o", out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote picture " + rgb565 + " from " + png + " into " + out + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(fixtures::ReadFile(out), expected);
    EXPECT_EQ(FirmwareBytes(), original);
}

TEST_F(CliImport, APngWithAlphaBelow255SaysOnceThatAnRgb565PictureKeepsOnlyItsColours) {
    WriteFirmware(testing::CliFirmwareSpec());
    // Every pixel of WriteEditedPng has alpha 250.
    const std::string png = PictureSizedPng("translucent.png", testing::kOtherFormatPicture);
    const std::string rgb565 = std::to_string(testing::kOtherFormatPicture);
    const std::string out = PathOf("out.bin");
    const std::vector<uint8_t> expected =
        CoreImportAndSave({{png, testing::kOtherFormatPicture}}, PictureFormats::kAll);

    const CliRun run = RunCli({"import", "--all-formats", m_firmware, rgb565, png, "-o", out});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Wrote picture " + rgb565 + " from " + png + " into " + out + "\n");
    // A notice and not a failure: it goes to standard error while the status stays 0 and the
    // picture is written.
    EXPECT_EQ(run.err, messages::AlphaNotStored(png, testing::kOtherFormatPicture) + "\n");
    EXPECT_EQ(fixtures::ReadFile(out), expected);

    // The same file in a folder, beside one for an ARGB4444 picture, which keeps its alpha.
    const std::string folder = PathOf("pictures");
    fs::create_directories(folder);
    const std::string pic41 = folder + "/pic41.png";
    const std::string pic3 = folder + "/pic3.png";
    // Copied under the name that addresses picture 41, since import-all takes the ID from the file
    // name and not from an argument.
    fs::copy_file(png, pic41);
    fs::rename(PictureSizedPng("pic3.png", testing::kPictureB), pic3);
    const CliRun all = RunCli({"import-all", "--all-formats", m_firmware, folder, "-o", out});
    ASSERT_EQ(all.status, 0) << all.err;
    EXPECT_EQ(all.out, "3\t" + pic3 + "\n41\t" + pic41 + "\n");
    // Both PNGs have alpha 250, yet only the RGB565 picture is mentioned; the exact comparison
    // also rules out a second line.
    EXPECT_EQ(all.err, messages::AlphaNotStored(pic41, testing::kOtherFormatPicture) + "\n");
    EXPECT_EQ(fixtures::ReadFile(out),
              CoreImportAndSave({{pic3, testing::kPictureB}, {pic41, testing::kOtherFormatPicture}},
                                PictureFormats::kAll));

    // Without the option the folder is refused at pic41.png, as before, and nothing is written.
    fs::remove(out);
    // `out` was just deleted because the runs above had written it; only then does its absence
    // show that this run wrote nothing. pic3.png sorts first and is acceptable, so this too is a
    // refusal after a good file.
    const CliRun refused = RunCli({"import-all", m_firmware, folder, "-o", out});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, messages::NonSemitransparentImage(pic41) + "\n");
    EXPECT_FALSE(fs::exists(out));
}

TEST_F(CliImport, AllFormatsRoundTripOfAMixedFirmwareLeavesTheFileIdentical) {
    WriteFirmware(testing::CliFirmwareSpec());
    const std::vector<uint8_t> original = FirmwareBytes();
    const std::string folder = PathOf("pictures");
    ASSERT_EQ(RunCli({"export-all", "--all-formats", m_firmware, folder}).status, 0);
    // Without this file the round trip below would still pass, but without having touched the
    // RGB565 picture.
    ASSERT_TRUE(fs::exists(folder + "/pic41.png"));
    const CliRun all = RunCli({"import-all", "--all-formats", m_firmware, folder});
    ASSERT_EQ(all.status, 0) << all.err;
    // No alpha notice: what export writes for an RGB565 picture must come back without a warning
    // about lost alpha.
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(FirmwareBytes(), original);

    // The same round trip through the single-file commands, in place on the file that the folder
    // run has just left identical.
    const std::string png = PathOf("one.png");
    const std::string rgb565 = std::to_string(testing::kOtherFormatPicture);
    ASSERT_EQ(RunCli({"export", "--all-formats", m_firmware, rgb565, png}).status, 0);
    const CliRun one = RunCli({"import", "--all-formats", m_firmware, rgb565, png});
    ASSERT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(FirmwareBytes(), original);
}

}  // namespace
}  // namespace tessel

namespace tessel {
namespace {

// --fit takes a PNG far larger than any picture, as the window's Load PNG to Fit does, up to the
// same limit, which its refusal names.
TEST_F(CliImport, FitTakesAPngFarLargerThanAnyPictureUpToTheLimit) {
    WriteFirmware(testing::CliFirmwareSpec(false));
    const std::string photo = WriteEditedPng("photo.png", 5000, 30);
    const std::string out = PathOf("out.bin");
    // Picture 3 is 5 by 2, so 5000 by 30 is scaled down by 1000 in width but by 15 in height;
    // stretch allows the two to differ.
    const CliRun fitted = RunCli({"import", m_firmware, "3", photo, "--fit", "stretch", "-o", out});
    ASSERT_EQ(fitted.status, 0) << fitted.err;
    EXPECT_EQ(fixtures::ReadFile(out),
              CoreImportAndSave({{photo, testing::kPictureB}}, PictureFormats::kArgb4444Only,
                                DitherMode::kClassic, FitWay::kStretch));

    // One pixel over the limit of 16384 in width, with the smallest height, so it is the side and
    // not the area that is refused.
    const std::string beyond = WriteEditedPng("beyond.png", 16385, 1);
    const std::vector<uint8_t> original = FirmwareBytes();
    // Runs in place, without -o, so that the comparison below covers the file a wrong acceptance
    // would have overwritten.
    const CliRun refused = RunCli({"import", m_firmware, "3", beyond, "--fit", "stretch"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind(beyond + " is larger than 16384 pixels on a side!", 0), 0u)
        << refused.err;
    EXPECT_EQ(FirmwareBytes(), original);
}

// --dither and --fit choose what the core's options choose, for one file and for a folder; the
// default stays classic and the refusal of the wrong size.
TEST_F(CliImport, DitherAndFitGiveTheBytesOfTheCoreImportWithTheSameChoice) {
    WriteFirmware(testing::CliFirmwareSpec(false));
    const std::vector<uint8_t> original = FirmwareBytes();
    // `picture` refers into this model, so the model has to stay alive for as long as the
    // reference is used.
    const auto firmware = Load(original);
    const ImageRecord& picture = *firmware->GetImage(testing::kPictureB);
    const std::string exact = WriteEditedPng("exact.png", picture.width, picture.height);
    // 15 by 3 for a picture of 5 by 2: the proportions differ, so stretching, containing and
    // covering have different work to do.
    const std::string wide = WriteEditedPng("wide.png", picture.width * 3, picture.height + 1);
    // The first four rows must remain the four dither modes on the same PNG, as the loop at the
    // end compares their results by index. Both spellings, "--fit cover" and "--fit=cover", are
    // covered. `png` is a reference to `exact` or `wide`, which outlive the table.
    const struct {
        std::vector<std::string> options;
        const std::string& png;
        DitherMode dither;
        std::optional<FitWay> fit;
    } cases[] = {
        {{"--dither", "ordered"}, exact, DitherMode::kOrdered, std::nullopt},
        {{"--dither=diffusion"}, exact, DitherMode::kDiffusion, std::nullopt},
        {{"--dither", "nearest"}, exact, DitherMode::kNearest, std::nullopt},
        {{"--dither", "classic"}, exact, DitherMode::kClassic, std::nullopt},
        {{"--fit", "stretch"}, wide, DitherMode::kClassic, FitWay::kStretch},
        {{"--fit", "contain", "--dither", "ordered"}, wide, DitherMode::kOrdered, FitWay::kContain},
        {{"--fit=cover"}, wide, DitherMode::kClassic, FitWay::kCover},
    };
    const std::string out = PathOf("out.bin");
    const std::string folder = PathOf("theme");
    fs::create_directory(folder);
    std::vector<std::vector<uint8_t>> outcomes;
    for (const auto& c : cases) {
        const std::string what = c.options.front() + " " + c.png;
        const std::vector<uint8_t> expected = CoreImportAndSave(
            {{c.png, testing::kPictureB}}, PictureFormats::kArgb4444Only, c.dither, c.fit);
        std::vector<std::string> one = {"import", m_firmware, "3", c.png, "-o", out};
        // The options follow the file arguments here, while the tests of --all-formats put theirs
        // in front; both orders have to work.
        one.insert(one.end(), c.options.begin(), c.options.end());
        const CliRun run = RunCli(one);
        ASSERT_EQ(run.status, 0) << what << ": " << run.err;
        EXPECT_EQ(fixtures::ReadFile(out), expected) << what;

#ifdef _WIN32
        // MinGW's copy_file refuses to replace a file even when told to overwrite it.
        fs::remove(fs::path(folder) / "pic3.png");
#endif
        // Each case replaces the folder's only file, so import-all has one picture to import and
        // must give the same bytes as the single import.
        fs::copy_file(c.png, fs::path(folder) / "pic3.png", fs::copy_options::overwrite_existing);
        std::vector<std::string> all = {"import-all", m_firmware, folder, "-o", out};
        all.insert(all.end(), c.options.begin(), c.options.end());
        const CliRun runAll = RunCli(all);
        ASSERT_EQ(runAll.status, 0) << what << ": " << runAll.err;
        EXPECT_EQ(fixtures::ReadFile(out), expected) << what;
        outcomes.push_back(expected);
    }
    // Each mode writes words of its own.
    for (size_t i = 0; i < 4; ++i) {
        // Compares each of the six pairs once. If two modes gave equal bytes, the checks above
        // could not tell whether --dither had any effect.
        for (size_t j = i + 1; j < 4; ++j) {
            EXPECT_NE(outcomes[i], outcomes[j]) << i << " " << j;
        }
    }
    EXPECT_EQ(FirmwareBytes(), original);

    // Choosing a dither mode alone does not loosen the size check; only --fit does.
    const CliRun refused = RunCli({"import", m_firmware, "3", wide, "--dither", "ordered"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err, messages::WithDetail(messages::NotTheRightSize(wide),
                                                messages::SizesDiffer(15, 3, 5, 2)) +
                               "\n");
    // An unknown mode, an unknown way to fit and a missing value are errors of usage, hence status
    // 2 and not 1. The first element is spelled out as a vector because the list's type is deduced
    // from it; the bare braces after it could not supply one.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"--dither", "floyd"}, {"--fit", "fill"}, {"--dither"}}) {
        std::vector<std::string> arguments = {"import", m_firmware, "3", exact};
        arguments.insert(arguments.end(), wrong.begin(), wrong.end());
        EXPECT_EQ(RunCli(arguments).status, 2) << wrong.front();
    }
    EXPECT_EQ(FirmwareBytes(), original);
}

}  // namespace
}  // namespace tessel
