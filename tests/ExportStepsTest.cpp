// Exports whose steps the system fails: libpng without the memory for its structures, and a
// folder export whose rename fails early or late in the run, or whose folder flush fails at its
// end. What was written before the failure stays, nothing after it is written, the failure names
// its file, and no temporary file is left.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "png/PngExport.h"
#include "png/PngFolderExport.h"
#include "tests/ModelTestSupport.h"
#include "tests/SystemCallRecorder.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using testing::SystemCallRecording;

// More pictures than are ever encoded ahead, so that a failure meets files staged behind it.
constexpr uint32_t kPictures = 40;

std::vector<uint8_t> ManyPictures() {
    fixtures::FirmwareSpec spec;
    for (uint32_t id = 1; id <= kPictures; ++id) {
        spec.pictures.emplace_back(id, 2, 2);
    }
    return fixtures::BuildFirmware(spec).bytes;
}

using ExportSteps = testing::TempFolderTest;

TEST_F(ExportSteps, APngWhoseLibraryStructuresCannotBeMadeIsNotWritten) {
    fixtures::FirmwareSpec spec;
    spec.pictures = {{5, 3, 2}};
    const auto firmware = testing::Load(fixtures::BuildFirmware(spec).bytes);
    for (const char* call : {"png_create_write_struct", "png_create_info_struct"}) {
        SystemCallRecording recording;
        recording.Fail(call, ENOMEM);
        const std::string path = PathOf("pic5.png");
        const Expected<void> exported = ExportPng(*firmware, 5, path);
        ASSERT_FALSE(exported) << call;
        EXPECT_EQ(exported.error().code, ErrorCode::kCannotWritePng) << call;
        EXPECT_EQ(exported.error().path, path) << call;
        EXPECT_TRUE(FilesIn(m_folder.string()).empty()) << call;
    }
}

// Written through a symbolic link, the file it names is replaced. A PNG that could not be written
// is named as it was given; one in place whose folder could not be flushed, by the file that it
// replaced, in whose folder the flush failed.
TEST_F(ExportSteps, AFailedExportThroughALinkNamesThePathAsGiven) {
    fixtures::FirmwareSpec spec;
    spec.pictures = {{5, 3, 2}};
    const auto firmware = testing::Load(fixtures::BuildFirmware(spec).bytes);
    const std::string real = PathOf("real.png");
    const std::string link = PathOf("link.png");
    fixtures::WriteFile(real, {1});
    fs::create_symlink(real, link);
    const std::string folder = m_folder.string();
    const struct {
        const char* call;
        std::function<bool(const std::string&)> which;
        ErrorCode code;
        std::string named;
    } cases[] = {
        {"rename",
         [](const std::string& path) { return path.find(".tessel-") != std::string::npos; },
         ErrorCode::kCannotWritePng, link},
        {"fsync", [folder](const std::string& path) { return path == folder; },
         ErrorCode::kPlacedButNotFlushed, real},
    };
    for (const auto& c : cases) {
        SystemCallRecording recording;
        recording.Fail(c.call, EIO, c.which);
        const Expected<void> exported = ExportPng(*firmware, 5, link);
        ASSERT_FALSE(exported) << c.call;
        EXPECT_EQ(exported.error().code, c.code) << c.call;
        EXPECT_EQ(exported.error().path, c.named) << c.call;
    }
    EXPECT_TRUE(fs::is_symlink(link));
}

TEST_F(ExportSteps, AFolderExportThatFailsKeepsWhatCameBeforeAndWritesNothingAfter) {
    const auto firmware = testing::Load(ManyPictures());
    const struct {
        const char* step;
        const char* call;
        uint32_t at;  // the picture whose step fails; for the folder's flush, the last
        ErrorCode code;
        size_t written;
    } cases[] = {
        {"renaming an early file", "rename", 3, ErrorCode::kCannotWritePng, 2},
        {"renaming a late file", "rename", 35, ErrorCode::kCannotWritePng, 34},
        {"flushing the folder at the end", "fsync", kPictures, ErrorCode::kPlacedButNotFlushed,
         kPictures},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        const std::string folder = PathOf(std::to_string(c.at));
        fs::create_directories(folder);
        SystemCallRecording recording;
        if (std::string(c.call) == "rename") {
            const std::string temporary = "/.pic" + std::to_string(c.at) + ".png.tessel-";
            recording.Fail(c.call, EIO, [temporary](const std::string& path) {
                return path.find(temporary) != std::string::npos;
            });
        } else {
            recording.Fail(c.call, EIO,
                           [folder](const std::string& path) { return path == folder; });
        }
        const Expected<FilesRun> run = ExportAllPngs(*firmware, folder);
        ASSERT_TRUE(run);
        const FileOutcome* failed = run->Failure();
        ASSERT_NE(failed, nullptr) << "the export said it succeeded";
        EXPECT_EQ(failed->error->code, c.code);
        EXPECT_EQ(failed->id, c.at);
        EXPECT_EQ(failed->path, folder + "/pic" + std::to_string(c.at) + ".png");
        EXPECT_EQ(failed->error->path, failed->path);
        const size_t done = run->Count(FileState::kDone);
        EXPECT_EQ(done + (c.code == ErrorCode::kPlacedButNotFlushed ? 1 : 0), c.written);
        for (size_t i = 0; i + 1 < run->files.size(); ++i) {
            EXPECT_EQ(run->files[i].id, i + 1);
            EXPECT_EQ(run->files[i].state, FileState::kDone);
        }

        std::vector<std::string> expected;
        for (uint32_t id = 1; id <= c.written; ++id) {
            expected.push_back("pic" + std::to_string(id) + ".png");
        }
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesIn(folder), expected)
            << "written: the files before the failure, and only they";
        EXPECT_EQ(recording.OpenDescriptors(), 0u);
    }
}

}  // namespace
}  // namespace tessel
