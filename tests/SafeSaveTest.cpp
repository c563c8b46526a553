/*
 * Exercises saving against real files in a temporary folder: a whole firmware, a plain byte write,
 * and batches of files that are staged first and committed together. Each test sets up a target,
 * runs a save that succeeds or is made to fail, then reads the target back and counts the folder's
 * entries, so a leftover temporary file shows up as one too many. In the batch tests a
 * `StagedFile` owns its temporary file from staging until the commit puts it in place or its owner
 * goes away. Checks that rest on POSIX permissions, links or limits are skipped or compiled out
 * elsewhere.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/resource.h>
#endif

#include <csignal>
#include <filesystem>

#include "model/SafeSave.h"
#include "tests/ModelTestSupport.h"

namespace tessel {
namespace {

// Stages `bytes` for `path` into `into`, as a run keeps its staged files in place.
Expected<void> StageInto(const SafeFileBatch& batch, const std::string& path, const uint8_t* bytes,
                         size_t length, StagedFile& into) {
    // A failed staging returns before the move, so `into` still holds whatever it held.
    Expected<StagedFile> staged = batch.Stage(path, bytes, length);
    if (!staged) {
        return Failure(staged.error());
    }
    into = std::move(*staged);
    return {};
}

// How many files a commit put in place.
size_t PlacedFiles(const std::vector<StagedFile>& files) {
    // Counted from the files themselves, because a commit reports only success or its error: after
    // a commit that failed half-way this still tells how far it got.
    size_t placed = 0;
    for (const StagedFile& file : files) {
        placed += file.Placed() ? 1 : 0;
    }
    return placed;
}

namespace fs = std::filesystem;
using fixtures::BuildFirmware;
using fixtures::ReadFile;
using fixtures::WriteFile;
using testing::Load;

class SafeSave : public testing::TempFolderTest {
protected:
    size_t FilesInFolder() const {
        // Counts direct entries only. A folder counts as one whatever is in it, which the last
        // test relies on when a folder stands where a file should go.
        return static_cast<size_t>(std::distance(fs::directory_iterator(m_folder), {}));
    }
};

TEST_F(SafeSave, ReplacesTheTargetWithFreshChecksumsAndKeepsItsPermissions) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no permission bits but read-only, which a save refuses";
#endif
    fixtures::FirmwareSpec spec;
    spec.pictures = {{1, 4, 4}};
    const auto layout = BuildFirmware(spec);
    const std::string target = (m_folder / "firmware.bin").string();
    // The old content differs from the firmware in both length and bytes, so a save that did
    // nothing could not pass. The mode is then set with chmod, which the umask does not alter, so
    // it is exactly 0640.
    WriteFile(target, std::vector<uint8_t>(10, 0x55));
    ::chmod(target.c_str(), 0640);

    const auto image = Load(layout.bytes);
    const Expected<void> result = SaveFirmwareToPath(*image, target);
    ASSERT_TRUE(result.has_value()) << testing::ReasonOf(result);

    // A save writes checksums of its own, so the expected file is the built firmware with the
    // fixture's correct checksums put in, not the built bytes as they are.
    std::vector<uint8_t> expected = layout.bytes;
    fixtures::WriteCorrectChecksums(expected);
    EXPECT_EQ(ReadFile(target), expected);
    struct stat info {};
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    // `st_mode` also carries the file type; the mask drops it, so a regular file's 0100640
    // compares as 0640.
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
    const Expected<void> result = SaveFirmwareToPath(*image, target);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(testing::MessageOf(result), target + " is read-only!");
    EXPECT_EQ(testing::ReasonOf(result), "its permissions do not allow writing it");
    // The refusal has to come before anything is replaced or left over: the old bytes are intact
    // and the target is still the only entry.
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SafeSave, WritesThroughASymbolicLinkToTheFileItNames) {
#ifdef _WIN32
    GTEST_SKIP() << "making a symbolic link on Windows takes a privilege a user may not hold";
#endif
    const std::string real = (m_folder / "real.bin").string();
    const std::string link = (m_folder / "link.bin").string();
    WriteFile(real, {1});
    fs::create_symlink(real, link);
    const uint8_t bytes[] = {7, 8, 9};
    // A rename onto the link's own path would turn the link into a regular file and leave the old
    // byte in real.bin. The two checks below catch one half of that each.
    ASSERT_TRUE(WriteFileSafely(link, bytes, 3).has_value());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(real), (std::vector<uint8_t>{7, 8, 9}));
}

TEST_F(SafeSave, FailedWritesLeaveTheTargetAsItWas) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "WebAssembly under Node has no file size limit to make a write fail part-way";
#endif
    const std::string target = (m_folder / "firmware.bin").string();
    const std::vector<uint8_t> old(100, 0x42);
    WriteFile(target, old);
    const auto image = Load(BuildFirmware({}).bytes);

#ifndef _WIN32
    // A file size limit below the firmware's size makes the write fail part-way, as a full
    // disk would. Windows has no such limit to set.
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an
    // error, which is what the save has to handle.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    // Only the soft limit is lowered. The hard one stays, so even an unprivileged process may
    // raise the soft limit again afterwards.
    limited.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    // The result is kept and checked only once the limit and the handler are back, since the limit
    // holds for every file the process writes, a redirected test log included.
    const Expected<void> tooLarge = SaveFirmwareToPath(*image, target);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(tooLarge.has_value());
    EXPECT_EQ(testing::MessageOf(tooLarge), messages::kCouldntSaveFirmware);
    EXPECT_FALSE(testing::ReasonOf(tooLarge).empty());
    EXPECT_EQ(ReadFile(target), old);
    EXPECT_EQ(FilesInFolder(), 1u) << "the temporary file was left behind";
#endif

    // A save into a folder that does not exist fails, and does not create that folder on the way.
    const Expected<void> noFolder =
        SaveFirmwareToPath(*image, (m_folder / "missing" / "firmware.bin").string());
    EXPECT_FALSE(noFolder.has_value());
    EXPECT_FALSE(fs::exists(m_folder / "missing"));

    const Expected<void> folderAsTarget = SaveFirmwareToPath(*image, m_folder.string());
    EXPECT_FALSE(folderAsTarget.has_value());
    const Expected<void> noName = WriteFileSafely("", nullptr, 0);
    ASSERT_FALSE(noName.has_value());
    EXPECT_EQ(noName.error().cause, Cause::kNoFileName);
}

// Marked as possibly unused because its callers are compiled out on Windows.
[[maybe_unused]] mode_t ModeOf(const std::string& path) {
    struct stat info {};
    // An EXPECT and not an ASSERT, which can only be used in a function returning void. If stat
    // fails, the zeroed `info` gives mode 0.
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST_F(SafeSave, ABatchReplacesItsTargetsOnlyWhenCommitted) {
    const std::string existing = (m_folder / "existing.png").string();
    const std::string fresh = (m_folder / "fresh.png").string();
    WriteFile(existing, {1, 1, 1});
    ::chmod(existing.c_str(), 0640);
    // The umask can be read only by setting it, so it is set to 0 for a moment and put back on the
    // next line.
    const mode_t mask = ::umask(0);
    ::umask(mask);

    const SafeFileBatch batch;
    std::vector<StagedFile> staged(2);
    const uint8_t first[] = {4, 5};
    const uint8_t second[] = {6};
    ASSERT_TRUE(StageInto(batch, existing, first, sizeof first, staged[0]).has_value());
    ASSERT_TRUE(StageInto(batch, fresh, second, sizeof second, staged[1]).has_value());
    // Staged, nothing is replaced yet.
    EXPECT_EQ(ReadFile(existing), (std::vector<uint8_t>{1, 1, 1}));
    EXPECT_FALSE(fs::exists(fresh));
    // The old target and one temporary file for each of the two staged files; fresh.png itself
    // does not exist yet.
    EXPECT_EQ(FilesInFolder(), 3u);

    const Expected<void> result = SafeFileBatch::Commit(staged);
    const size_t committed = PlacedFiles(staged);
    ASSERT_TRUE(result.has_value()) << testing::ReasonOf(result);
    EXPECT_EQ(committed, 2u);
    EXPECT_EQ(ReadFile(existing), (std::vector<uint8_t>{4, 5}));
    EXPECT_EQ(ReadFile(fresh), (std::vector<uint8_t>{6}));
#ifndef _WIN32
    // Windows keeps no permission bits but read-only.
    EXPECT_EQ(ModeOf(existing), 0640u);
    // A target that did not exist gets the mode of an ordinarily created file: with a umask of 022
    // that is 0666 & ~022 = 0644.
    EXPECT_EQ(ModeOf(fresh), 0666u & ~mask);
#endif
    // The temporary files have become the targets, so the three entries are down to two.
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
        ASSERT_TRUE(StageInto(batch, target, bytes, sizeof bytes, discarded).has_value());
        // The target and one temporary file.
        EXPECT_EQ(FilesInFolder(), 2u);
        // Moved from, the first owner leaves the file to the second.
        StagedFile owner = std::move(discarded);
        EXPECT_EQ(FilesInFolder(), 2u);
    }
    // Both owners are gone without a commit. The second removed the temporary file, and the first,
    // moved from, had nothing left to remove.
    EXPECT_EQ(ReadFile(target), std::vector<uint8_t>{1});
    EXPECT_EQ(FilesInFolder(), 1u);
    {
        // Given another file, an owner lets go of the one it held.
        StagedFile first;
        StagedFile second;
        ASSERT_TRUE(StageInto(batch, target, bytes, sizeof bytes, first).has_value());
        ASSERT_TRUE(StageInto(batch, target, bytes, sizeof bytes, second).has_value());
        // Two stagings for the same target get a temporary file each, so with the target there are
        // three entries.
        EXPECT_EQ(FilesInFolder(), 3u);
        first = std::move(second);
        EXPECT_EQ(FilesInFolder(), 2u);
    }
    EXPECT_EQ(FilesInFolder(), 1u);

    // A folder as target is refused at staging already, without waiting for the commit, and leaves
    // no temporary file.
    const Expected<void> folderAsTarget =
        StageInto(batch, m_folder.string(), bytes, sizeof bytes, staged);
    EXPECT_FALSE(folderAsTarget.has_value());
    EXPECT_EQ(testing::MessageOf(folderAsTarget), "Could not write " + m_folder.string() + "!");
    EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SafeSave, ACommitStopsAtTheFirstFileThatCannotReplaceItsTarget) {
    const SafeFileBatch batch;
    std::vector<StagedFile> staged(3);
    const uint8_t bytes[] = {9};
    std::vector<std::string> targets;
    for (size_t i = 0; i < staged.size(); ++i) {
        targets.push_back((m_folder / ("file" + std::to_string(i))).string());
        ASSERT_TRUE(StageInto(batch, targets[i], bytes, sizeof bytes, staged[i]).has_value());
    }
    // A folder with something in it takes the second file's place after it was staged.
    fs::create_directories(fs::path(targets[1]) / "inside");

    // Files are committed in the order of the vector: the first is placed, the second cannot
    // replace a folder, and the third is not placed.
    const Expected<void> result = SafeFileBatch::Commit(staged);
    const size_t committed = PlacedFiles(staged);
    EXPECT_FALSE(result.has_value());
    EXPECT_EQ(testing::MessageOf(result), "Could not write " + targets[1] + "!");
    EXPECT_EQ(committed, 1u);
    EXPECT_EQ(ReadFile(targets[0]), std::vector<uint8_t>{9});
    EXPECT_TRUE(fs::is_directory(targets[1]));
    EXPECT_FALSE(fs::exists(targets[2]));
    // What remains is the first file and the folder. `staged` is still alive here, so the
    // temporary files of the second and third must be gone by the end of the commit, not just when
    // their owners are destroyed.
    EXPECT_EQ(FilesInFolder(), 2u) << "a temporary file was left behind";
}

}  // namespace
}  // namespace tessel
