#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "FrontEndMessages.h"
#include "ModelTestSupport.h"
#include "SafeSave.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using fixtures::BuildFirmware;
using fixtures::ReadFile;
using fixtures::WriteFile;
using testing::Load;

class SafeSave : public testing::TempFolderTest {
protected:
    size_t FilesInFolder() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(m_folder), {}));
    }
};

TEST_F(SafeSave, ReplacesTheTargetWithFreshChecksumsAndKeepsItsPermissions) {
    fixtures::FirmwareSpec spec;
    spec.pictures = {{1, 4, 4}};
    const auto layout = BuildFirmware(spec);
    const std::string target = (m_folder / "firmware.bin").string();
    WriteFile(target, std::vector<uint8_t>(10, 0x55));
    ::chmod(target.c_str(), 0640);

    const auto image = Load(layout.bytes);
    const Result result = SaveFirmwareToPath(*image, target);
    ASSERT_TRUE(result.ok) << result.reason;

    std::vector<uint8_t> expected = layout.bytes;
    fixtures::WriteCorrectChecksums(expected);
    EXPECT_EQ(ReadFile(target), expected);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FilesInFolder(), 1u);
}

// The folder allows a save by rename, but the user marked the file read-only: it is never
// replaced, whoever saves (the tests may run as root, who may write any file).
TEST_F(SafeSave, AFirmwareMarkedReadOnlyIsRefusedAndLeftAsItWas) {
    fixtures::FirmwareSpec spec;
    spec.pictures = {{1, 4, 4}};
    const auto layout = BuildFirmware(spec);
    const std::string target = (m_folder / "firmware.bin").string();
    const std::vector<uint8_t> old(10, 0x55);
    WriteFile(target, old);
    ::chmod(target.c_str(), 0444);

    const auto image = Load(layout.bytes);
    const Result result = SaveFirmwareToPath(*image, target);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, target + " is read-only!");
    EXPECT_EQ(result.reason, "its permissions do not allow writing it");
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SafeSave, WritesThroughASymbolicLinkToTheFileItNames) {
    const std::string real = (m_folder / "real.bin").string();
    const std::string link = (m_folder / "link.bin").string();
    WriteFile(real, {1});
    fs::create_symlink(real, link);
    const uint8_t bytes[] = {7, 8, 9};
    ASSERT_TRUE(WriteFileSafely(link, bytes, 3).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), (std::vector<uint8_t>{7, 8, 9}));
}

TEST_F(SafeSave, FailedWritesLeaveTheTargetAsItWas) {
    const std::string target = (m_folder / "firmware.bin").string();
    const std::vector<uint8_t> old(100, 0x42);
    WriteFile(target, old);
    const auto image = Load(BuildFirmware({}).bytes);

    // A file size limit below the firmware's size makes the write fail part-way, as a full
    // disk would.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    const Result tooLarge = SaveFirmwareToPath(*image, target);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(tooLarge.ok);
    EXPECT_EQ(tooLarge.message, messages::kCouldntSaveFirmware);
    EXPECT_FALSE(tooLarge.reason.empty());
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_EQ(FilesInFolder(), 1u) << "the temporary file was left behind";

    const Result noFolder =
        SaveFirmwareToPath(*image, (m_folder / "missing" / "firmware.bin").string());
    EXPECT_FALSE(noFolder.ok);
    EXPECT_FALSE(fs::exists(m_folder / "missing"));

    const Result folderAsTarget = SaveFirmwareToPath(*image, m_folder.string());
    EXPECT_FALSE(folderAsTarget.ok);
    EXPECT_FALSE(WriteFileSafely("", nullptr, 0).ok);
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST_F(SafeSave, ABatchReplacesItsTargetsOnlyWhenCommitted) {
    const std::string existing = (m_folder / "existing.png").string();
    const std::string fresh = (m_folder / "fresh.png").string();
    WriteFile(existing, {1, 1, 1});
    ::chmod(existing.c_str(), 0640);
    const mode_t mask = ::umask(0);
    ::umask(mask);

    const SafeFileBatch batch;
    std::vector<StagedFile> staged(2);
    const uint8_t first[] = {4, 5};
    const uint8_t second[] = {6};
    ASSERT_TRUE(batch.Stage(existing, first, sizeof first, staged[0]).ok);
    ASSERT_TRUE(batch.Stage(fresh, second, sizeof second, staged[1]).ok);
    // Staged, nothing is replaced yet.
    EXPECT_EQ(ReadFile(existing), (std::vector<uint8_t>{1, 1, 1}));
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_EQ(FilesInFolder(), 3u);

    size_t committed = 0;
    const Result result = SafeFileBatch::Commit(staged, committed);
    ASSERT_TRUE(result.ok) << result.reason;
    EXPECT_EQ(committed, 2u);
    EXPECT_EQ(ReadFile(existing), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(ReadFile(fresh), (std::vector<uint8_t>{6}));
    EXPECT_EQ(ModeOf(existing), 0640u);
    EXPECT_EQ(ModeOf(fresh), 0666u & ~mask);
    EXPECT_EQ(FilesInFolder(), 2u);
}

TEST_F(SafeSave, AnUncommittedOrRefusedFileLeavesItsTargetAndNoTemporaryFile) {
    const std::string target = (m_folder / "target.png").string();
    WriteFile(target, {1});
    const SafeFileBatch batch;
    const uint8_t bytes[] = {2};
    StagedFile staged;
    {
        StagedFile discarded;
        ASSERT_TRUE(batch.Stage(target, bytes, sizeof bytes, discarded).ok);
        EXPECT_EQ(FilesInFolder(), 2u);
        // Moved from, the first owner leaves the file to the second.
        StagedFile owner = std::move(discarded);
        EXPECT_EQ(FilesInFolder(), 2u);
    }
    EXPECT_EQ(ReadFile(target), std::vector<uint8_t>{1});
    EXPECT_EQ(FilesInFolder(), 1u);

    const Result folderAsTarget = batch.Stage(m_folder.string(), bytes, sizeof bytes, staged);
    EXPECT_FALSE(folderAsTarget.ok);
    EXPECT_EQ(folderAsTarget.message, "Could not write " + m_folder.string() + "!");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SafeSave, ACommitStopsAtTheFirstFileThatCannotReplaceItsTarget) {
    const SafeFileBatch batch;
    std::vector<StagedFile> staged(3);
    const uint8_t bytes[] = {9};
    std::vector<std::string> targets;
    for (size_t i = 0; i < staged.size(); ++i) {
        targets.push_back((m_folder / ("file" + std::to_string(i))).string());
        ASSERT_TRUE(batch.Stage(targets[i], bytes, sizeof bytes, staged[i]).ok);
    }
    // A folder with something in it takes the second file's place after it was staged.
    fs::create_directories(fs::path(targets[1]) / "inside");

    size_t committed = 0;
    const Result result = SafeFileBatch::Commit(staged, committed);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "Could not write " + targets[1] + "!");
    EXPECT_EQ(committed, 1u);
    EXPECT_EQ(ReadFile(targets[0]), std::vector<uint8_t>{9});
    EXPECT_TRUE(fs::is_directory(targets[1]));
    EXPECT_FALSE(fs::exists(targets[2]));
    EXPECT_EQ(FilesInFolder(), 2u) << "a temporary file was left behind";
}

}  // namespace
}  // namespace tessel
