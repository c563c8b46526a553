/*
 * Exports the pictures of small firmwares built in memory to a temporary folder and checks the
 * files, their order and what the run reports. ExportAllPngs or ExportPicturePngs writes a PNG
 * named after its ID for each picture taken, and Summarize turns the run into written paths, empty
 * IDs and a message. The files are then held against a single export of the same picture or
 * against its decoded pixels. A firmware of 300 pictures serves for order, failure and cancelling,
 * where the files left must be those that come first in the list. Progress callbacks steer a run:
 * returning false asks it to stop.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <thread>
#include <utility>

#include "model/FirmwareLoading.h"
#include "model/SafeSave.h"
#include "pixels/PictureCodec.h"
#include "png/PictureFolder.h"
#include "png/PngExport.h"
#include "png/PngFolderExport.h"
#include "png/PngImport.h"
#include "png/PngReader.h"
#include "tests/PngTestSupport.h"
#include "tests/RunTestSupport.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using testing::Load;

class PngFolderExport : public testing::PngFolderTest {};

// Five entries for four IDs, one for each way an export treats a picture: 7 is listed twice and
// must be written once, 41 is RGB565 and left out by default, 5 has no width and counts as empty,
// and 3 is plain. A default export therefore writes 7 and then 3, in the order of this list.
std::vector<uint8_t> FolderFirmware() {
    fixtures::FirmwareSpec spec;
    spec.pictures = {{7, 3, 2}, {41, 2, 2, 0x565}, {5, 0, 4}, {3, 2, 3}, {7, 3, 2}};
    return fixtures::BuildFirmware(spec).bytes;
}

// Names beyond ASCII, in UTF-8 (which on Windows the programs' manifest makes the system's
// reading of a narrow name), reach the same files through every way the core opens, lists,
// writes and replaces one.
TEST_F(PngFolderExport, FilesAndFoldersNamedBeyondAsciiAreReadListedWrittenAndReplaced) {
    const std::string firmwarePath = PathOf("f\u00EFrmw\u00E4re \u00FC.bin");
    fixtures::WriteFile(firmwarePath, FolderFirmware());
    const Expected<std::unique_ptr<FirmwareImage>> loaded = LoadFirmwareFile(firmwarePath);
    ASSERT_TRUE(loaded) << testing::MessageOf(loaded);
    FirmwareImage& firmware = **loaded;

    const std::string folder = PathOf("b\u00EFlder \u00F1");
    const testing::RunSummary result = testing::Summarize(ExportAllPngs(firmware, folder));
    ASSERT_TRUE(result.ok) << result.message;
    // The order is the firmware's own, 7 before 3, and not that of the numbers.
    EXPECT_EQ(result.written,
              (std::vector<std::string>{folder + "/pic7.png", folder + "/pic3.png"}));
    // The listing goes by name, so pic3 comes before pic7 here, the reverse of the order in which
    // they were written.
    const Expected<std::vector<PicturePng>> listed = ListPicturePngs(folder);
    ASSERT_TRUE(listed) << testing::MessageOf(listed);
    std::vector<std::pair<std::string, std::optional<uint32_t>>> found;
    for (const PicturePng& file : *listed) {
        found.emplace_back(file.path, file.id);
    }
    EXPECT_EQ(found, (std::vector<std::pair<std::string, std::optional<uint32_t>>>{
                         {folder + "/pic3.png", 3u}, {folder + "/pic7.png", 7u}}));

    const Expected<Imported> imported = ImportPng(firmware, folder + "/pic3.png", 3);
    EXPECT_TRUE(imported) << testing::MessageOf(imported);
    // Saving to the path the firmware was loaded from makes this a replacement of an existing file
    // rather than the creation of a new one.
    const Expected<void> saved = SaveFirmwareToPath(firmware, firmwarePath);
    ASSERT_TRUE(saved) << testing::MessageOf(saved);
    const Expected<std::unique_ptr<FirmwareImage>> reloaded = LoadFirmwareFile(firmwarePath);
    ASSERT_TRUE(reloaded) << testing::MessageOf(reloaded);
    // The firmware and the folder alone: no staged file was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(m_folder), fs::directory_iterator()), 2);
}

TEST_F(PngFolderExport, WritesEachListedPictureOnceAsPicIdPngInAFolderItCreates) {
    const auto firmware = Load(FolderFirmware());
    // Neither a nor a/b exists yet, so the export has to create both levels.
    const std::string folder = PathOf("a/b");
    const testing::RunSummary result = testing::Summarize(ExportAllPngs(*firmware, folder));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.written,
              (std::vector<std::string>{folder + "/pic7.png", folder + "/pic3.png"}));
    EXPECT_EQ(result.empty, std::vector<uint32_t>{5});
    // Each file must match, byte for byte, what exporting that picture alone gives. The second
    // pass replaces single.png, which also shows that ExportPng overwrites.
    for (const uint32_t id : {7u, 3u}) {
        const std::string single = PathOf("single.png");
        ASSERT_TRUE(ExportPng(*firmware, id, single).has_value());
        EXPECT_EQ(fixtures::ReadFile(folder + "/pic" + std::to_string(id) + ".png"),
                  fixtures::ReadFile(single));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

// Each outcome is that of its own picture, by its place in the list of IDs: an ID that is no
// picture, or named again, gets none. Nothing to write tells no progress.
TEST_F(PngFolderExport, EachOutcomeNamesItsOwnPictureAndAnEmptyExportTellsNoProgress) {
    const auto firmware = Load(FolderFirmware());
    const std::string folder = PathOf("some");
    size_t told = 0;
    // Counts the calls and returns true so that the run goes on. The counter lives outside, so it
    // must be set back to 0 before the next part of the test.
    const auto count = [&told](size_t, size_t) {
        ++told;
        return true;
    };
    // Of the six places, 0 is an unknown ID, 2 is an RGB565 picture under an ARGB4444 export and 3
    // repeats the 7 of place 1. That leaves outcomes for places 1, 4 and 5, and since 5 is empty,
    // two files to write.
    const Expected<FilesRun> run = ExportPicturePngs(*firmware, {99, 7, 41, 7, 5, 3}, folder,
                                                     PictureFormats::kArgb4444Only, count);
    ASSERT_TRUE(run);
    const struct {
        size_t index;
        uint32_t id;
        FileState state;
        std::string path;
    } expected[] = {
        {1, 7, FileState::kDone, folder + "/pic7.png"},
        {4, 5, FileState::kSkipped, folder + "/pic5.png"},
        {5, 3, FileState::kDone, folder + "/pic3.png"},
    };
    // The counts must agree before the loop below indexes both lists by the same i.
    ASSERT_EQ(run->files.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(run->files[i].index, expected[i].index) << i;
        EXPECT_EQ(run->files[i].id, expected[i].id) << i;
        EXPECT_EQ(run->files[i].state, expected[i].state) << i;
        EXPECT_EQ(run->files[i].path, expected[i].path) << i;
    }
    EXPECT_EQ(told, 3u) << "0 of 2, then after each of the two files";

    told = 0;
    // Both lists leave no file to write: one names nothing, the other an empty picture and an
    // unknown ID.
    for (const std::vector<uint32_t>& ids :
         {std::vector<uint32_t>{}, std::vector<uint32_t>{5, 99}}) {
        const Expected<FilesRun> nothing =
            ExportPicturePngs(*firmware, ids, PathOf("none"), PictureFormats::kArgb4444Only, count);
        ASSERT_TRUE(nothing);
        // A run without files still counts as completed, so a caller cannot take it for a failed
        // or cancelled one.
        EXPECT_TRUE(nothing->Completed());
        EXPECT_EQ(nothing->Count(FileState::kDone), 0u);
    }
    EXPECT_EQ(told, 0u);
}

TEST_F(PngFolderExport, NamesTheFilesAnExportWouldReplaceOtherSpellingsAmongThem) {
    // Pictures 7 and 3 are written; 5 is empty and 41 is not ARGB4444, so neither is.
    const auto firmware = Load(FolderFirmware());
    const std::string folder = PathOf("theme");
    // Reduces the answer to file names. A failed listing is recorded by the expectation and then
    // treated as an empty list, so the comparison at the call still runs.
    const auto replaced = [&](const std::vector<uint32_t>& ids, PictureFormats formats) {
        const Expected<std::vector<std::string>> files =
            FilesAnExportReplaces(*firmware, ids, folder, formats);
        EXPECT_TRUE(files) << testing::MessageOf(files);
        std::vector<std::string> names;
        for (const std::string& path : files.value_or(std::vector<std::string>())) {
            names.push_back(fs::path(path).filename().string());
        }
        return names;
    };
    // A folder that does not exist yet holds nothing to replace, so this is an empty answer and
    // not an error.
    EXPECT_TRUE(replaced({7, 3}, PictureFormats::kArgb4444Only).empty()) << "no folder yet";

    fs::create_directory(folder);
    // Of these, pic7.png is a name the export writes and pic0003.png spells ID 3 in another way.
    // The rest must stay out when the default format is asked: pic3.old.png gives no ID, 5 is
    // empty, 41 has another format, 12 is not asked for, and the last two do not begin with pic.
    for (const char* name : {"pic7.png", "pic0003.png", "pic3.old.png", "pic5.png", "pic41.png",
                             "pic12.png", ".pic007.png", "notes.txt"}) {
        fixtures::WriteFile(folder + "/" + name, {1});
    }
    // Naming 7 twice gives its file once, and the result is sorted by name, not by the order of
    // the IDs.
    EXPECT_EQ(replaced({7, 3, 5, 41, 7}, PictureFormats::kArgb4444Only),
              (std::vector<std::string>{"pic0003.png", "pic7.png"}));
    // The same file counts as soon as the chosen formats include that of picture 41.
    EXPECT_EQ(replaced({41}, PictureFormats::kAll), std::vector<std::string>{"pic41.png"});
    // A folder now takes the name pic7.png. It is no file that the export could replace, so it
    // must not be listed as one.
    fs::remove(folder + "/pic7.png");
    fs::create_directory(folder + "/pic7.png");
    EXPECT_EQ(replaced({7}, PictureFormats::kArgb4444Only), std::vector<std::string>{})
        << "a folder in the way";
    EXPECT_EQ(replaced({3}, PictureFormats::kArgb4444Only),
              std::vector<std::string>{"pic0003.png"});

    // The folder asked for is a regular file here, which is an error, unlike the missing folder
    // above.
    const Expected<std::vector<std::string>> unlistable =
        FilesAnExportReplaces(*firmware, {7}, folder + "/notes.txt", PictureFormats::kArgb4444Only);
    ASSERT_FALSE(unlistable);
    EXPECT_EQ(unlistable.error().code, ErrorCode::kCannotListFolder);
}

TEST_F(PngFolderExport, WritesRgb565PicturesTooInRowOrderWhenAllFormatsAreChosen) {
    fixtures::FirmwareSpec spec;
    // Picture 41 appears twice and is due once; 42 has a layout that is neither ARGB4444 nor
    // RGB565 and is left out even when all formats are chosen; 43 is RGB565 without width, so it
    // counts as empty only because its format is chosen.
    spec.pictures = {{7, 3, 2},     {41, 2, 2, fixtures::kRgb565},
                     {42, 2, 2, 1}, {43, 0, 2, fixtures::kRgb565},
                     {3, 2, 3},     {41, 2, 2, fixtures::kRgb565}};
    const auto firmware = Load(fixtures::BuildFirmware(spec).bytes);
    const std::string folder = PathOf("all");
    const testing::RunSummary result =
        testing::Summarize(ExportAllPngs(*firmware, folder, PictureFormats::kAll));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.written, (std::vector<std::string>{folder + "/pic7.png", folder + "/pic41.png",
                                                        folder + "/pic3.png"}));
    EXPECT_EQ(result.empty, std::vector<uint32_t>{43});
    const std::string single = PathOf("single.png");
    ASSERT_TRUE(ExportPng(*firmware, 41, single, PictureFormats::kAll).has_value());
    EXPECT_EQ(fixtures::ReadFile(folder + "/pic41.png"), fixtures::ReadFile(single));

    // Without a format argument the same firmware gives its ARGB4444 pictures alone.
    const testing::RunSummary byDefault =
        testing::Summarize(ExportAllPngs(*firmware, PathOf("default")));
    ASSERT_TRUE(byDefault.ok) << byDefault.message;
    EXPECT_EQ(byDefault.written,
              (std::vector<std::string>{PathOf("default/pic7.png"), PathOf("default/pic3.png")}));
}

TEST_F(PngFolderExport, StopsAtTheFirstFileItCannotWrite) {
    const auto firmware = Load(FolderFirmware());
    fs::create_directories(PathOf("pic3.png"));  // a folder where the PNG should go
    const testing::RunSummary result =
        testing::Summarize(ExportAllPngs(*firmware, m_folder.string()));
    EXPECT_FALSE(result.ok);
    const std::string blocked = PathOf("pic3.png");
    // Finding the text at position 0 means that the message starts with it. What follows the
    // bracket is the system's own reason, which differs between platforms and is therefore not
    // compared.
    EXPECT_EQ(result.message.rfind("Could not write " + blocked + "! (", 0), 0u) << result.message;
    // The message holds the reason; a front end shows the reason beside it, so it is not given
    // again there.
    EXPECT_EQ(result.reason, "");
    // Picture 7 comes before 3 in the firmware, so its file was finished before the failure, and
    // it stays.
    EXPECT_EQ(result.written, std::vector<std::string>{PathOf("pic7.png")});

    // The file just written is now given as the folder. This fails before any picture is taken, so
    // nothing counts as written.
    const std::string file = PathOf("pic7.png");
    const testing::RunSummary notAFolder = testing::Summarize(ExportAllPngs(*firmware, file));
    EXPECT_FALSE(notAFolder.ok);
    EXPECT_EQ(notAFolder.message.rfind("Could not create the folder " + file + "! (", 0), 0u)
        << notAFolder.message;
    EXPECT_EQ(notAFolder.reason, "");
    EXPECT_TRUE(notAFolder.written.empty());
}

// Enough pictures that several are encoded at once and the files are flushed in several batches.
constexpr uint32_t kManyPictures = 300;

// IDs run from 1 without a gap, so picture id stands at place id - 1 of the list. Sizes vary from
// 1 x 1 to 7 x 4 and are never empty: picture 1 is 2 x 2 and picture 300 is 7 x 1.
std::vector<uint8_t> ManyPicturesFirmware() {
    fixtures::FirmwareSpec spec;
    for (uint32_t id = 1; id <= kManyPictures; ++id) {
        spec.pictures.push_back({id, id % 7 + 1, id % 4 + 1});
    }
    return fixtures::BuildFirmware(spec).bytes;
}

std::string PicturePath(const std::string& folder, uint32_t id) {
    return folder + "/pic" + std::to_string(id) + ".png";
}

// Both ends are included. When last is below first the list is empty, which the tests use for runs
// that stop before their first file.
std::vector<std::string> PicturePaths(const std::string& folder, uint32_t first, uint32_t last) {
    std::vector<std::string> paths;
    for (uint32_t id = first; id <= last; ++id) {
        paths.push_back(PicturePath(folder, id));
    }
    return paths;
}

// Takes in each entry, folders and leftover temporary files too, so a comparison with the expected
// names exposes anything extra. A set is used because a directory is read in no particular order.
// Throws if the folder does not exist.
std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Brings written paths into the form NamesIn returns, so the two can be compared whatever the
// order.
std::set<std::string> NamesOf(const std::vector<std::string>& paths) {
    std::set<std::string> names;
    for (const std::string& path : paths) {
        names.insert(fs::path(path).filename().string());
    }
    return names;
}

// The pixels the PNG at `path` decodes to are the ones the picture shows.
void ExpectFileShowsPicture(const std::string& path, const ImageRecord& picture) {
    PngReader reader;
    // The header is read only if opening succeeded; either error ends up in the same result.
    const Expected<PngHeader> header =
        reader.Open(path).and_then([&reader] { return reader.ReadHeader(); });
    ASSERT_TRUE(header.has_value()) << path;
    const Expected<ArgbPixels> decoded = reader.DecodeArgb();
    ASSERT_TRUE(decoded.has_value()) << path;
    const ArgbPixels& pixels = *decoded;
    ASSERT_EQ(header->width, picture.width);
    ASSERT_EQ(header->height, picture.height);
    std::vector<Argb8> shown(picture.width);
    for (uint32_t y = 0; y < picture.height; ++y) {
        DecodePictureRow(picture, y, shown.data());
        for (uint32_t x = 0; x < picture.width; ++x) {
            // The decoded bytes of a pixel lie in the order alpha, red, green, blue, which the
            // comparison follows. A failed assertion here leaves this helper, not the test that
            // called it.
            const uint8_t* read = pixels.Row(y) + x * ArgbPixels::kBytesPerPixel;
            ASSERT_EQ((std::array<uint8_t, 4>{read[0], read[1], read[2], read[3]}),
                      (std::array<uint8_t, 4>{shown[x].alpha, shown[x].red, shown[x].green,
                                              shown[x].blue}))
                << path << " pixel " << x << "," << y;
        }
    }
}

TEST_F(PngFolderExport, ManyPicturesAreWrittenAsOneExportAfterAnotherWritesThem) {
    const auto firmware = Load(ManyPicturesFirmware());
    const std::string folder = PathOf("out");
    std::vector<std::pair<size_t, size_t>> told;
    std::set<std::thread::id> threads;
    const testing::RunSummary result = testing::Summarize(ExportAllPngs(
        *firmware, folder, PictureFormats::kArgb4444Only, [&](size_t done, size_t total) {
            // Neither container is locked. That holds because progress is told on the thread that
            // called the export, which the last check of this test confirms.
            told.emplace_back(done, total);
            threads.insert(std::this_thread::get_id());
            return true;
        }));
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_FALSE(result.cancelled);
    EXPECT_EQ(result.written, PicturePaths(folder, 1, kManyPictures));
    // Only the files themselves: no temporary file is left.
    EXPECT_EQ(NamesIn(folder), NamesOf(result.written));
    for (uint32_t id = 1; id <= kManyPictures; ++id) {
        // What ExportPng writes for the picture.
        const FirmwareImage& reading = *firmware;
        const Expected<std::vector<uint8_t>> single = EncodePicturePng(
            ResolvePicture(reading, id, PictureFormats::kArgb4444Only), "single.png");
        ASSERT_TRUE(single.has_value());
        ASSERT_EQ(fixtures::ReadFile(PicturePath(folder, id)), *single) << "picture " << id;
        ExpectFileShowsPicture(PicturePath(folder, id), *firmware->GetImage(id));
    }
    // Once before the first file, then after each.
    ASSERT_EQ(told.size(), kManyPictures + 1);
    // The calls must come in order without gaps, (0, 300), (1, 300) up to (300, 300), even if
    // pictures are finished out of order.
    for (size_t i = 0; i < told.size(); ++i) {
        EXPECT_EQ(told[i], std::make_pair(i, size_t{kManyPictures}));
    }
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
}

TEST_F(PngFolderExport, TheFirstFileThatCannotBeWrittenInListingOrderEndsTheExport) {
    const auto firmware = Load(ManyPicturesFirmware());
    const std::string folder = m_folder.string();
    struct Case {
        std::vector<uint32_t> blocked;  // pictures whose file name is taken by a folder
        uint32_t first;
    };
    // The third case blocks 280 and 170 together, with the later one first: the error must still
    // name 170, the first in the firmware's order. The others put the blocked file at the start,
    // in the middle and at the very end.
    for (const Case& blocking : std::vector<Case>{
             {{1}, 1}, {{150}, 150}, {{280, 170}, 170}, {{kManyPictures}, kManyPictures}}) {
        SCOPED_TRACE(blocking.first);
        // Each case starts without the folder; creating the blocking folders below brings it back.
        fs::remove_all(folder);
        for (const uint32_t id : blocking.blocked) {
            fs::create_directories(PicturePath(folder, id));
        }
        const testing::RunSummary result = testing::Summarize(ExportAllPngs(*firmware, folder));
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.cancelled);
        const std::string path = PicturePath(folder, blocking.first);
        EXPECT_EQ(result.message.rfind("Could not write " + path + "! (", 0), 0u) << result.message;
        EXPECT_EQ(result.written, PicturePaths(folder, 1, blocking.first - 1));
        // The files before it are written, none after it, and no temporary file is left.
        std::set<std::string> expected = NamesOf(result.written);
        // The folders that blocked the files are still there, so they belong to the expected
        // names.
        for (const uint32_t id : blocking.blocked) {
            expected.insert("pic" + std::to_string(id) + ".png");
        }
        EXPECT_EQ(NamesIn(folder), expected);
    }
}

TEST_F(PngFolderExport, ACancelledExportKeepsTheFilesItCountedAsDone) {
    const auto firmware = Load(ManyPicturesFirmware());
    const std::string folder = m_folder.string();
    // With 0 the first call, made before any file, already asks to stop. With 299 a single file is
    // left to write when the stop comes.
    for (const size_t cancelAt : {size_t{0}, size_t{1}, size_t{120}, size_t{kManyPictures - 1}}) {
        SCOPED_TRACE(cancelAt);
        fs::remove_all(folder);
        size_t lastDone = 0;
        const testing::RunSummary result = testing::Summarize(ExportAllPngs(
            *firmware, folder, PictureFormats::kArgb4444Only, [&](size_t done, size_t) {
                lastDone = done;
                return done < cancelAt;
            }));
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.cancelled);
        EXPECT_EQ(result.message, "");
        // Once the callback has returned false it is not called with a higher count.
        EXPECT_EQ(lastDone, cancelAt);
        EXPECT_EQ(result.written, PicturePaths(folder, 1, static_cast<uint32_t>(cancelAt)));
        // NamesIn throws for a missing folder, so this also shows that a run cancelled at 0 has
        // created its folder.
        EXPECT_EQ(NamesIn(folder), NamesOf(result.written));
        for (const std::string& path : result.written) {
            // The place of the path in the list, plus 1, is the picture's ID, because the IDs
            // start at 1 and have no gaps.
            ExpectFileShowsPicture(
                path,
                *firmware->GetImage(static_cast<uint32_t>(&path - result.written.data() + 1)));
        }
    }
    // Asked to stop once the last file is done, there is nothing left to stop.
    fs::remove_all(folder);
    const testing::RunSummary finished =
        testing::Summarize(ExportAllPngs(*firmware, folder, PictureFormats::kArgb4444Only,
                                         [](size_t done, size_t total) { return done < total; }));
    EXPECT_TRUE(finished.ok);
    EXPECT_FALSE(finished.cancelled);
    EXPECT_EQ(finished.written.size(), size_t{kManyPictures});
}

}  // namespace
}  // namespace tessel
