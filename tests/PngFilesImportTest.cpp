/*
 * Checks that ImportPngFiles, which takes a whole list of PNG files, leaves the firmware and
 * reports results just as ImportPng does when called for one file after another. Write puts a list
 * of RunFile entries on disk and describes them as PicturePng values. The run and the reference
 * then work on separate firmwares loaded from the same bytes, and their buffers are compared at
 * the end. Other tests cover the outcome reported per file, the choice between stopping and
 * skipping, and the progress callback that can cancel a run.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <thread>
#include <utility>

#include "png/PngExport.h"
#include "png/PngFilesImport.h"
#include "tests/PngTestSupport.h"
#include "tests/RunTestSupport.h"

namespace tessel {
namespace {

using testing::Load;

// More files than are ever decoded ahead, so that a refusal meets decoded files behind it.
constexpr uint32_t kFiles = 40;
constexpr uint32_t kWidth = 5;
constexpr uint32_t kHeight = 4;
// Lies beyond the ids 1 to kFiles, so a good run never touches this picture. The number 99 used
// further down names no picture at all.
constexpr uint32_t kOtherFormatId = 50;

std::vector<uint8_t> RunFirmware() {
    fixtures::FirmwareSpec spec;
    for (uint32_t id = 1; id <= kFiles; ++id) {
        spec.pictures.push_back({id, kWidth, kHeight});
    }
    spec.pictures.push_back({kOtherFormatId, kWidth, kHeight, 0x565});
    return fixtures::BuildFirmware(spec).bytes;
}

std::vector<uint8_t> BufferOf(const FirmwareImage& firmware) {
    return std::vector<uint8_t>(firmware.m_data.get(), firmware.m_data.get() + firmware.m_size);
}

// Different pixels for every seed, so that each file leaves its own mark on its picture.
std::vector<uint8_t> Png(uint32_t seed, uint32_t width = kWidth, uint32_t height = kHeight) {
    std::vector<std::array<uint8_t, 4>> pixels;
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            // The casts wrap, and the alpha stays partly transparent. Seed 3 at x = 1, y = 2 gives
            // red 111 + 29 = 140, green 33 + 106 = 139, blue 15 + 14 = 29 and alpha 255 - 9 - 1 =
            // 245.
            pixels.push_back({static_cast<uint8_t>(seed * 37 + x * 29),
                              static_cast<uint8_t>(seed * 11 + y * 53),
                              static_cast<uint8_t>(seed * 5 + x * y * 7),
                              static_cast<uint8_t>(255 - seed * 3 - x)});
        }
    }
    return fixtures::EncodeRgbaPng(width, height, pixels);
}

std::vector<uint8_t> WithBrokenPixelData(std::vector<uint8_t> png) {
    // Only the checksum of the pixel data is spoilt. The header stays readable, so width and
    // height can still be checked, and the damage shows once the pixels are decoded.
    fixtures::FlipChunkCrc(png, "IDAT");
    return png;
}

// The header of a huge image followed by the pixel data of one tiny row.
std::vector<uint8_t> HugeHeader() {
    std::vector<uint8_t> png = fixtures::PngSignature();
    // Decoded in full this would take 100000 * 100000 * 4 bytes, about 40 GB, so the size has to
    // be refused from the header alone. The five bytes of data are a filter byte and one RGBA
    // pixel.
    fixtures::AppendChunk(png, "IHDR", fixtures::IhdrData(100000, 100000, 8, fixtures::kPngRgba));
    fixtures::AppendChunk(png, "IDAT", fixtures::CompressedRows(std::vector<uint8_t>(5, 0)));
    fixtures::AppendChunk(png, "IEND", {});
    return png;
}

struct RunFile {
    std::string name;
    std::optional<std::vector<uint8_t>> bytes;  // nothing: the file does not exist
};

// pic1.png to pic40.png, each of the right size for its picture.
std::vector<RunFile> GoodRun() {
    std::vector<RunFile> run;
    // The file for picture id stands at place id - 1, which the cases below rely on when they
    // replace a file by its place.
    for (uint32_t id = 1; id <= kFiles; ++id) {
        run.push_back({"pic" + std::to_string(id) + ".png", Png(id)});
    }
    return run;
}

// How far a sequence of imports got: the last result and the number of files imported before it
// ended.
struct Outcome {
    Expected<Imported> result;
    size_t imported = 0;
};

// The reference: ImportPng for one file after another, as the run must behave.
Outcome ImportOneAfterAnother(FirmwareImage& firmware, const std::vector<PicturePng>& files,
                              const ImportOptions& options) {
    // Starts as a success, so a list in which no file names a picture counts as imported without
    // error.
    Outcome outcome{Imported{}, 0};
    for (const PicturePng& file : files) {
        if (!file.id) {
            continue;
        }
        outcome.result = ImportPng(firmware, file.path, *file.id, options);
        // Returns before the count goes up, so the refused file is not counted, while the pictures
        // replaced before it stay replaced.
        if (!outcome.result) {
            return outcome;
        }
        ++outcome.imported;
    }
    return outcome;
}

class PngFilesImport : public testing::PngFolderTest {
protected:
    std::vector<PicturePng> Write(const std::vector<RunFile>& run) {
        // The folder is emptied first because cases share file names: the missing-file case needs
        // pic20.png to be absent, and an earlier case has written one.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
        std::vector<PicturePng> files;
        for (const RunFile& file : run) {
            const std::string path = PathOf(file.name);
            // A file without bytes is not written but is still listed, so the run is given a path
            // that leads nowhere.
            if (file.bytes) {
                fixtures::WriteFile(path, *file.bytes);
            }
            files.push_back(DescribePicturePng(path));
        }
        return files;
    }
};

// One way to spoil a good run and what must come of it. The place in refused counts within the run
// after change has been applied, and imported counts files, not pictures.
struct RunCase {
    std::string name;
    std::function<void(std::vector<RunFile>&)> change;
    // The file refused, by its place in the run, and how its message starts; none: all import.
    std::optional<size_t> refused;
    std::function<std::string(const std::string& path)> messageStart;
    size_t imported;
};

std::vector<RunCase> RunCases() {
    using namespace messages;
    // Stops at the opening bracket, since the reason after it depends on what the decoder found.
    const auto damaged = [](const std::string& path) { return path + " is a damaged PNG file! ("; };
    const auto at = [](size_t place, std::string name, std::optional<std::vector<uint8_t>> bytes) {
        // Captures by copy because the function returned is called long after at has ended. Most
        // cases use place 19, which is picture 20, so 19 files are imported before the refusal.
        return [=](std::vector<RunFile>& run) { run[place] = {name, bytes}; };
    };
    return {
        {"every file fits", [](std::vector<RunFile>&) {}, std::nullopt, nullptr, kFiles},
        {"wrong size", at(19, "pic20.png", Png(20, kWidth + 1, kHeight)), 19, NotTheRightSize, 19},
        {"no such picture", at(19, "pic99.png", Png(20)), 19, NonExistantImage, 19},
        {"other format", at(19, "pic50.png", Png(20)), 19, NonSemitransparentImage, 19},
        {"other format and wrong size", at(19, "pic50.png", Png(20, 1, 1)), 19,
         NonSemitransparentImage, 19},
        {"not a PNG", at(19, "pic20.png", std::vector<uint8_t>{0xFF, 0xD8, 0xFF, 0xE0, 0, 0x10}),
         19, InvalidPng, 19},
        {"missing file", at(19, "pic20.png", std::nullopt), 19, CouldNotOpen, 19},
        {"damaged pixel data", at(19, "pic20.png", WithBrokenPixelData(Png(20))), 19, damaged, 19},
        // The size is checked before any pixel is decoded, so the damage is never seen.
        {"damaged pixel data, wrong size",
         at(19, "pic20.png", WithBrokenPixelData(Png(20, kWidth, kHeight + 1))), 19,
         NotTheRightSize, 19},
        {"damaged pixel data, no such picture", at(19, "pic99.png", WithBrokenPixelData(Png(20))),
         19, NonExistantImage, 19},
        {"header of a huge image", at(19, "pic20.png", HugeHeader()), 19, NotTheRightSize, 19},
        {"first file refused", at(0, "pic1.png", Png(1, 1, 1)), 0, NotTheRightSize, 0},
        {"last file refused", at(kFiles - 1, "pic40.png", Png(40, 1, 1)), kFiles - 1,
         NotTheRightSize, kFiles - 1},
        {"two refusals: the first in the run's order",
         [](std::vector<RunFile>& run) {
             // The file at place 9 fails only when its pixels are decoded, while the one at place
             // 12 already fails on its header. A run that reported whichever refusal it found
             // first could name the wrong file.
             run[9].bytes = WithBrokenPixelData(Png(10));
             run[12].bytes = Png(13, 1, 1);
         },
         9, damaged, 9},
        {"files that name no picture are passed over",
         [](std::vector<RunFile>& run) {
             // Inserted from the back so that the first insertion does not shift the second: the
             // files end up at places 26 and 5. Neither could be imported if it were opened, so
             // success shows that both were passed over.
             run.insert(run.begin() + 25, {"picture.png", std::vector<uint8_t>{1, 2, 3}});
             run.insert(run.begin() + 5, {"pic.png", std::nullopt});
         },
         std::nullopt, nullptr, kFiles},
        // The second file for picture 3 is compared with, and written over, what the first wrote.
        {"one picture twice", at(29, "pic003.png", Png(3)), std::nullopt, nullptr, kFiles},
        {"one picture twice, then refused",
         [](std::vector<RunFile>& run) {
             // Picture 3 is written twice, the second time with other pixels, and picture 30 gets
             // no file. The run still counts 31 imported files although only 30 different pictures
             // were changed.
             run[29] = {"pic003.png", Png(33)};
             run[31].bytes = Png(32, 2, 2);
         },
         31, NotTheRightSize, 31},
    };
}

TEST_F(PngFilesImport, ARunEndsAtTheSameFileWithTheSameMessageAsImportsOneAfterAnother) {
    const std::vector<uint8_t> firmwareBytes = RunFirmware();
    for (const bool keepUnchanged : {false, true}) {
        const ImportOptions options{keepUnchanged};
        for (const RunCase& runCase : RunCases()) {
            SCOPED_TRACE(runCase.name + (keepUnchanged ? ", unchanged pictures kept" : ""));
            std::vector<RunFile> run = GoodRun();
            runCase.change(run);
            // Written once and used for both imports, so the paths inside the two messages are the
            // same and the texts can be compared whole.
            const std::vector<PicturePng> files = Write(run);

            const auto expected = Load(firmwareBytes);
            const Outcome oneAfterAnother = ImportOneAfterAnother(*expected, files, options);
            const auto firmware = Load(firmwareBytes);
            const testing::RunSummary result =
                testing::Summarize(ImportPngFiles(*firmware, files, options));

            // The run is held against the values of the case as well as against the reference, so
            // a mistake shared by ImportPng and ImportPngFiles does not pass unseen.
            EXPECT_EQ(result.ok, !runCase.refused.has_value());
            EXPECT_FALSE(result.cancelled);
            EXPECT_EQ(result.imported, runCase.imported);
            EXPECT_EQ(result.message, testing::MessageOf(oneAfterAnother.result));
            EXPECT_EQ(result.reason, testing::ReasonOf(oneAfterAnother.result));
            EXPECT_EQ(result.imported, oneAfterAnother.imported);
            if (runCase.refused) {
                // The name is looked up in the changed run, since the case may have put another
                // file at that place.
                const std::string path = PathOf(run[*runCase.refused].name);
                EXPECT_EQ(result.message.rfind(runCase.messageStart(path), 0), 0u)
                    << result.message;
            }
            // The same pictures changed, in the same order, to the same words.
            EXPECT_TRUE(BufferOf(*firmware) == BufferOf(*expected));
        }
    }
}

// Each outcome is that of its own file, by its place in the list it was given: files that name no
// picture are counted in the places but get no outcome. A run that stops ends at its first refused
// file; one that skips them says why each was passed over and goes on.
TEST_F(PngFilesImport, EachOutcomeNamesItsOwnFileWhetherTheRunStopsOrSkipsRefusals) {
    const std::vector<uint8_t> firmwareBytes = RunFirmware();
    const std::vector<PicturePng> files = Write({
        {"pic1.png", Png(1)},
        {"picture.png", std::vector<uint8_t>{1}},
        {"pic2.png", Png(2, kWidth, kHeight + 1)},
        {"pic.png", std::nullopt},
        {"pic3.png", Png(3)},
        {"pic99.png", Png(4)},
        {"pic4.png", Png(4)},
    });
    // Hides the Expected template of the namespace for the rest of this test.
    struct Expected {
        size_t index;
        uint32_t id;
        FileState state;
        std::optional<ErrorCode> error;
    };
    // The same wrong-sized file at place 2 is kFailed when the run stops there and kSkipped when
    // it goes on. Places 1 and 3 are missing from both lists because those names hold no picture.
    const struct {
        RefusedFiles refused;
        std::vector<Expected> outcomes;
    } cases[] = {
        {RefusedFiles::kStop,
         {{0, 1, FileState::kDone, std::nullopt},
          {2, 2, FileState::kFailed, ErrorCode::kWrongSize}}},
        {RefusedFiles::kSkip,
         {{0, 1, FileState::kDone, std::nullopt},
          {2, 2, FileState::kSkipped, ErrorCode::kWrongSize},
          {4, 3, FileState::kDone, std::nullopt},
          {5, 99, FileState::kSkipped, ErrorCode::kNoSuchPicture},
          {6, 4, FileState::kDone, std::nullopt}}},
    };
    for (const auto& c : cases) {
        const bool skipping = c.refused == RefusedFiles::kSkip;
        SCOPED_TRACE(skipping ? "skipping" : "stopping");
        const auto firmware = Load(firmwareBytes);
        const FilesRun run = ImportPngFiles(*firmware, files, {}, {}, c.refused);
        // Fatal, because the loop below indexes run.files by the places of the expected list.
        ASSERT_EQ(run.files.size(), c.outcomes.size());
        for (size_t i = 0; i < c.outcomes.size(); ++i) {
            const FileOutcome& outcome = run.files[i];
            const Expected& expected = c.outcomes[i];
            EXPECT_EQ(outcome.index, expected.index) << i;
            EXPECT_EQ(outcome.path, files[expected.index].path) << i;
            EXPECT_EQ(outcome.id, expected.id) << i;
            EXPECT_EQ(outcome.state, expected.state) << i;
            EXPECT_EQ(outcome.error ? std::optional<ErrorCode>(outcome.error->code) : std::nullopt,
                      expected.error)
                << i;
            if (outcome.error) {
                EXPECT_EQ(outcome.error->path, outcome.path) << i;
            }
        }
        // Skipped files do not make a run incomplete: it has completed, and has no failure, even
        // though two of its files were refused.
        EXPECT_EQ(run.Completed(), skipping);
        EXPECT_EQ(run.Failure() != nullptr, !skipping);
        // Skipping finishes pictures 1, 3 and 4 and passes over 2 and 99. Stopping finishes
        // picture 1 alone and fails at 2.
        EXPECT_EQ(run.Count(FileState::kDone), skipping ? 3u : 1u);
        EXPECT_EQ(run.Count(FileState::kSkipped), skipping ? 2u : 0u);
        EXPECT_EQ(run.Count(FileState::kFailed), skipping ? 0u : 1u);

        // The same pictures changed as importing the files that were done one after another.
        const auto expected = Load(firmwareBytes);
        for (const FileOutcome& outcome : run.files) {
            if (outcome.state == FileState::kDone) {
                ASSERT_TRUE(ImportPng(*expected, outcome.path, *outcome.id));
            }
        }
        // Compared inside EXPECT_TRUE so that a mismatch does not print both buffers.
        EXPECT_TRUE(BufferOf(*firmware) == BufferOf(*expected));
    }
}

// With nothing to import there is nothing to tell: no progress, no outcome, and a run that
// completed.
TEST_F(PngFilesImport, ARunWithNoPictureToImportReportsNoProgress) {
    const auto firmware = Load(RunFirmware());
    // One list is empty and the other holds a file that names no picture and does not exist. The
    // callback would let a run continue, so a count of zero means it was never called.
    for (const std::vector<RunFile>& run :
         {std::vector<RunFile>{}, std::vector<RunFile>{{"picture.png", std::nullopt}}}) {
        size_t told = 0;
        const FilesRun result = ImportPngFiles(*firmware, Write(run), {}, [&](size_t, size_t) {
            ++told;
            return true;
        });
        EXPECT_EQ(told, 0u);
        EXPECT_TRUE(result.files.empty());
        EXPECT_TRUE(result.Completed());
    }
}

TEST_F(PngFilesImport, ACancelledRunStopsAsAtARefusedFile) {
    const std::vector<uint8_t> firmwareBytes = RunFirmware();
    std::vector<RunFile> run = GoodRun();
    // The extra file makes 41 entries, yet the total told to the callback must stay at 40, the
    // files that name a picture.
    run.insert(run.begin() + 3, {"picture.png", std::vector<uint8_t>{1}});
    const std::vector<PicturePng> files = Write(run);
    // Covers a cancel before the first file, after the first, in the middle and with one file
    // left.
    for (const size_t cancelAt : {size_t{0}, size_t{1}, size_t{12}, size_t{kFiles - 1}}) {
        SCOPED_TRACE(cancelAt);
        std::vector<std::pair<size_t, size_t>> told;
        std::set<std::thread::id> threads;
        const auto firmware = Load(firmwareBytes);
        const testing::RunSummary result =
            testing::Summarize(ImportPngFiles(*firmware, files, {}, [&](size_t done, size_t total) {
                told.emplace_back(done, total);
                threads.insert(std::this_thread::get_id());
                // Turns false once done reaches cancelAt. With cancelAt = 12 the callback is
                // called for done = 0 to 12, which is 13 calls, and 12 files are imported.
                return done < cancelAt;
            }));
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.cancelled);
        // A cancel is not an error, so the run is neither ok nor has anything to say.
        EXPECT_EQ(result.message, "");
        EXPECT_EQ(result.imported, cancelAt);
        // Once before the first file, then after each.
        ASSERT_EQ(told.size(), cancelAt + 1);
        for (size_t i = 0; i < told.size(); ++i) {
            EXPECT_EQ(told[i], std::make_pair(i, size_t{kFiles}));
        }
        // Every call must come on the thread that started the run, so a callback can use that
        // thread's own state without locking.
        EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});

        // The pictures of the files before the cancel are replaced, the others are not.
        const auto expected = Load(firmwareBytes);
        std::vector<PicturePng> imported;
        size_t named = 0;
        for (const PicturePng& file : files) {
            // Takes files from the front until cancelAt of them name a picture. For 12 that is 13
            // files, because picture.png at place 3 is taken along without being counted.
            if (named < cancelAt) {
                imported.push_back(file);
                named += file.id ? 1 : 0;
            }
        }
        // Makes sure the reference itself imported the number expected before its buffer is used
        // for comparison.
        ASSERT_EQ(ImportOneAfterAnother(*expected, imported, {}).imported, cancelAt);
        EXPECT_TRUE(BufferOf(*firmware) == BufferOf(*expected));
    }
    // Asked to stop once the last file is imported, there is nothing left to stop.
    const auto firmware = Load(firmwareBytes);
    // This callback answers false only when done equals total, which is after the last file, so
    // the run must count as finished and not as cancelled.
    const testing::RunSummary finished = testing::Summarize(ImportPngFiles(
        *firmware, files, {}, [](size_t done, size_t total) { return done < total; }));
    EXPECT_TRUE(finished.ok);
    EXPECT_FALSE(finished.cancelled);
    EXPECT_EQ(finished.imported, size_t{kFiles});
}

}  // namespace
}  // namespace tessel
