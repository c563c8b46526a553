// Each step of a safe save as the system sees it: the bytes on disk before the new file takes
// the old one's place, the folder flushed after, and on a failure at any step the old file as it
// was (or, past the rename, the new one in place and said so) and no temporary file left.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "model/SafeSave.h"
#include "tests/ModelTestSupport.h"
#include "tests/SystemCallRecorder.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using fixtures::ReadFile;
using fixtures::WriteFile;
using testing::SystemCall;
using testing::SystemCallRecording;

// Firmware and batches of files are saved into a real folder while a SystemCallRecording logs the
// system calls and, in some tests, makes one of them fail. Order is proved by comparing the places
// of calls in that log, and the outcome by reading the targets back, listing the folder and
// counting open descriptors. The temporary file is told from the target and the folder by the mark
// in its name, which also serves to aim a failure at it alone. Targets that must exist beforehand
// are written before the recording starts, so their own writes stay out of the log.
bool IsTemporary(const std::string& path) {
    return path.find(".tessel-") != std::string::npos;
}

class SafeSaveSteps : public testing::TempFolderTest {
protected:
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_folder)) {
            names.push_back(entry.path().filename().string());
        }
        // A directory iterator gives names in no fixed order, so they are sorted to be compared
        // with a list written out in order.
        std::sort(names.begin(), names.end());
        return names;
    }
    // The recorded path of the folder is compared with this as text, so both must be spelled the
    // same way.
    std::string Folder() const { return m_folder.string(); }
};

// Where each call stands in the recording; -1 when it is not there.
long PositionOf(const std::vector<SystemCall>& calls, const std::string& name,
                const std::function<bool(const SystemCall&)>& which) {
    // The first match wins, which matters when a call is made more than once: a folder flushed
    // both too early and again at the end is reported at its early place.
    for (size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].name == name && which(calls[i])) {
            return static_cast<long>(i);
        }
    }
    // Less than any real index, so a comparison such as "after the flush" also fails when the
    // later call was never made. This is why the positions are signed.
    return -1;
}

// The order guards against a crash: a rename that reached the disk before the contents could leave
// the target's name on an incomplete file, and a rename is itself only lasting once its folder is
// flushed.
TEST_F(SafeSaveSteps, TheFileIsOnDiskBeforeItReplacesTheTargetAndTheFolderAfter) {
    const auto image = testing::Load(fixtures::BuildFirmware({}).bytes);
    const std::string target = PathOf("firmware.bin");
    WriteFile(target, {1, 2, 3});

    SystemCallRecording recording;
    ASSERT_TRUE(SaveFirmwareToPath(*image, target));
    const std::vector<SystemCall> calls = recording.Calls();
    // Only a flush that succeeded counts, hence the check of the result beside the name.
    const long fileFlushed = PositionOf(calls, "fsync", [](const SystemCall& call) {
        return IsTemporary(call.path) && call.result == 0;
    });
    const long renamed = PositionOf(calls, "rename", [&](const SystemCall& call) {
        return IsTemporary(call.path) && call.to == target && call.result == 0;
    });
    const long folderFlushed = PositionOf(calls, "fsync", [&](const SystemCall& call) {
        return call.path == Folder() && call.result == 0;
    });
    // This one needs its own check against -1. The other two are covered by the chain: with the
    // flush at 5, the rename at 8 and the folder at 10 all hold, while a missing rename gives -1,
    // which is not greater than 5.
    EXPECT_GE(fileFlushed, 0) << "the new file was never flushed to disk";
    EXPECT_GT(renamed, fileFlushed) << "the new file took the target's place before its flush";
    EXPECT_GT(folderFlushed, renamed) << "the folder was not flushed after the rename";
    EXPECT_EQ(recording.OpenDescriptors(), 0u);
    // The rename uses up the temporary name, so the target must be the one file left.
    EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"firmware.bin"});
}

// The file that replaces another is given that one's owner and group (which only root may give
// away); a new file keeps those the system gave it, such as the group of a folder that passes
// its own on, and not those of a file that was never there.
TEST_F(SafeSaveSteps, OnlyAReplacementIsGivenTheOwnerOfTheFileItReplaces) {
    const auto image = testing::Load(fixtures::BuildFirmware({}).bytes);
    const struct {
        bool targetExists;
        size_t owningCalls;
        const char* what;
    } cases[] = {
        {true, 1, "a file replaced"},
        {false, 0, "a new file"},
    };
    for (const auto& c : cases) {
        // The two rows use different names, so the file saved by the first does not exist as a
        // target for the second.
        const std::string target = PathOf(c.targetExists ? "replaced.bin" : "new.bin");
        if (c.targetExists) {
            WriteFile(target, {1, 2, 3});
        }
        SystemCallRecording recording;
        ASSERT_TRUE(SaveFirmwareToPath(*image, target)) << c.what;
        const std::vector<SystemCall> owning = recording.Calls({"fchown"});
        EXPECT_EQ(owning.size(), c.owningCalls) << c.what;
        // The owner is set on the new file under its temporary name, not on the target.
        for (const SystemCall& call : owning) {
            EXPECT_TRUE(IsTemporary(call.path)) << c.what << ": " << call.path;
        }
    }
}

// A program started with its standard input closed (`tessel-cli ... <&-`, some launchers) is
// handed descriptor 0 by its first open: a number as valid as any, whose file must be flushed
// and closed like the rest.
TEST_F(SafeSaveSteps, DescriptorZeroIsFlushedAndClosedLikeAnyOther) {
    // The image and the target are made ready while descriptor 0 is still taken; otherwise these
    // opens would be handed it instead of the save.
    const auto image = testing::Load(fixtures::BuildFirmware({}).bytes);
    const std::string target = PathOf("firmware.bin");
    WriteFile(target, {1, 2, 3});

    // Keeps the real standard input under another number so it can be put back. An open takes the
    // lowest free number, so once 0 is closed the next open gets it.
    const int input = ::dup(0);
    ASSERT_GE(input, 0);
    ::close(0);
    // Results are kept in variables and checked only after standard input is back, because a
    // failed ASSERT returns from the test at once and would leave it closed for the tests that
    // follow.
    bool saved = false;
    std::vector<SystemCall> calls;
    size_t leftOpen = 0;
    {
        // The recording lives in a block of its own, so it has ended before the calls that restore
        // standard input and does not log them.
        SystemCallRecording recording;
        saved = static_cast<bool>(SaveFirmwareToPath(*image, target));
        calls = recording.Calls();
        leftOpen = recording.OpenDescriptors();
    }
    ::dup2(input, 0);
    ::close(input);

    EXPECT_TRUE(saved);
    EXPECT_EQ(leftOpen, 0u);
    // A descriptor taken for invalid because it is 0 would be skipped, and then no successful
    // flush of the folder would be found here.
    EXPECT_GE(PositionOf(calls, "fsync",
                         [&](const SystemCall& call) {
                             return call.path == Folder() && call.result == 0;
                         }),
              0)
        << "the folder was not flushed";
}

// One step fails at a time. Up to the rename the target keeps its old bytes; after it the new
// file is in place, and the error says that only its flush is unconfirmed.
TEST_F(SafeSaveSteps, AFailureAtEachStepLeavesTheTargetWholeAndNoTemporaryFile) {
    const auto image = testing::Load(fixtures::BuildFirmware({}).bytes);
    // What a save is expected to write: the image's bytes with the checksums put right. The work
    // is done on a copy, so the image that is saved stays as it was loaded.
    std::vector<uint8_t> saved(image->m_data.get(), image->m_data.get() + image->m_size);
    fixtures::WriteCorrectChecksums(saved);
    const std::vector<uint8_t> old = {1, 2, 3};
    const std::string folder = Folder();
    const auto temporary = [](const std::string& path) { return IsTemporary(path); };
    const auto theFolder = [folder](const std::string& path) { return path == folder; };
    // The rows follow the save from creating the temporary file to flushing the folder. The rename
    // is the dividing line: rows failing at or before it expect the old bytes, those after it the
    // new ones and kPlacedButNotFlushed. The interrupted write is the one row that expects
    // success.
    const struct {
        const char* step;
        const char* call;
        int error;
        std::function<bool(const std::string&)> which;
        ErrorCode code;  // kUnexpected: saved without a fault
        Cause cause;     // the step the error says failed
        bool newBytesInPlace;
    } cases[] = {
        {"creating the temporary file",
         "mkstemp",
         EACCES,
         {},
         ErrorCode::kFirmwareNotSaved,
         Cause::kCreatingFileIn,
         false},
        {"writing it", "write", ENOSPC, temporary, ErrorCode::kFirmwareNotSaved, Cause::kWriting,
         false},
        {"writing it, interrupted once", "write", EINTR, temporary, ErrorCode::kUnexpected,
         Cause::kNone, true},
        {"flushing it", "fsync", EIO, temporary, ErrorCode::kFirmwareNotSaved, Cause::kWriting,
         false},
        {"giving it the target's permissions", "fchmod", EPERM, temporary,
         ErrorCode::kFirmwareNotSaved, Cause::kWriting, false},
        {"closing it", "close", EIO, temporary, ErrorCode::kFirmwareNotSaved, Cause::kWriting,
         false},
        {"renaming it over the target", "rename", EXDEV, temporary, ErrorCode::kFirmwareNotSaved,
         Cause::kWriting, false},
        {"opening the folder", "open", EACCES, theFolder, ErrorCode::kPlacedButNotFlushed,
         Cause::kFlushingFolder, true},
        {"flushing the folder", "fsync", EIO, theFolder, ErrorCode::kPlacedButNotFlushed,
         Cause::kFlushingFolder, true},
    };
    for (const auto& c : cases) {
        const std::string target = PathOf("firmware.bin");
        // Put back for each row, because three of them, the interrupted write and the two folder
        // steps, leave the new bytes in place.
        WriteFile(target, old);
        SystemCallRecording recording;
        recording.Fail(c.call, c.error, c.which);
        const Expected<void> result = SaveFirmwareToPath(*image, target);
        if (c.code == ErrorCode::kUnexpected) {
            EXPECT_TRUE(result) << c.step << ": " << testing::ReasonOf(result);
        } else {
            ASSERT_FALSE(result) << c.step << " failed and the save said it succeeded";
            EXPECT_EQ(result.error().code, c.code) << c.step;
            EXPECT_EQ(result.error().cause, c.cause) << c.step;
            EXPECT_EQ(result.error().path, target) << c.step;
            // Searched for rather than compared whole, so the reason may hold more than the
            // system's own words.
            EXPECT_NE(result.error().reason.find(std::strerror(c.error)), std::string::npos)
                << c.step << ": " << result.error().reason;
        }
        // Comparing every byte rules out a target that is half old and half new, whichever side of
        // the rename the failure fell on.
        EXPECT_EQ(ReadFile(target), c.newBytesInPlace ? saved : old) << c.step;
        EXPECT_EQ(FilesInFolder(), std::vector<std::string>{"firmware.bin"})
            << c.step << ": a temporary file was left behind";
        EXPECT_EQ(recording.OpenDescriptors(), 0u) << c.step;
    }
}

// A write may take fewer bytes than it was given and still succeed, so the save must carry on with
// the rest until all are written.
TEST_F(SafeSaveSteps, WritesInAsManyPiecesAsTheSystemTakes) {
    fixtures::FirmwareSpec spec;
    spec.pictures = {{1, 100, 100}};
    const auto image = testing::Load(fixtures::BuildFirmware(spec).bytes);
    std::vector<uint8_t> saved(image->m_data.get(), image->m_data.get() + image->m_size);
    fixtures::WriteCorrectChecksums(saved);
    const std::string target = PathOf("firmware.bin");

    SystemCallRecording recording;
    // 4093 is just under 4096, so the pieces do not end on the usual block boundaries.
    recording.LimitTransfers(4093);
    ASSERT_TRUE(SaveFirmwareToPath(*image, target));
    EXPECT_EQ(ReadFile(target), saved);
    // For a file of 20000 bytes the division gives 4 and five writes are needed. The strict
    // comparison relies on a size that is not an exact multiple of 4093, which matters if the
    // picture above is changed.
    EXPECT_GT(recording.Calls({"write"}).size(), saved.size() / 4093);
}

// A batch flushes each file to disk as it is staged, renames them in order, and flushes the
// folder after its last rename.
TEST_F(SafeSaveSteps, ABatchIsOnDiskBeforeItsRenamesAndItsFolderAfterTheLast) {
    const std::vector<std::string> targets = {PathOf("pic1.png"), PathOf("pic2.png"),
                                              PathOf("pic3.png")};
    // Only the second target exists beforehand, so the batch both creates files and replaces one.
    WriteFile(targets[1], {7});
    SystemCallRecording recording;
    const SafeFileBatch batch;
    std::vector<StagedFile> staged;
    const uint8_t bytes[] = {4, 5, 6};
    for (const std::string& target : targets) {
        Expected<StagedFile> file = batch.Stage(target, bytes, sizeof bytes);
        ASSERT_TRUE(file);
        // A staged file is moved, not copied, into the list, and the order of the list is the
        // order in which the commit renames.
        staged.push_back(std::move(*file));
    }
    ASSERT_TRUE(SafeFileBatch::Commit(staged));

    const std::vector<SystemCall> calls = recording.Calls();
    // Lies before every index, so the first file's rename passes the order check.
    long lastRename = -1;
    for (const std::string& target : targets) {
        const long renamed = PositionOf(calls, "rename", [&](const SystemCall& call) {
            return call.to == target && call.result == 0;
        });
        ASSERT_GE(renamed, 0) << target;
        // The flush is looked up by the path the rename moved away from, which ties each target to
        // its own temporary file; a flush of another file of the batch does not count.
        const long flushed = PositionOf(calls, "fsync", [&](const SystemCall& call) {
            return call.path == calls[static_cast<size_t>(renamed)].path && call.result == 0;
        });
        EXPECT_GE(flushed, 0) << target << " was never flushed to disk";
        EXPECT_LT(flushed, renamed) << target << " took its place before its flush";
        EXPECT_GT(renamed, lastRename) << target << " was renamed out of order";
        lastRename = renamed;
    }
    // As the first flush of the folder is the one found, this also fails if the folder was flushed
    // between two renames, even when it was flushed again at the end.
    const long folderFlushed = PositionOf(calls, "fsync", [&](const SystemCall& call) {
        return call.path == Folder() && call.result == 0;
    });
    EXPECT_GT(folderFlushed, lastRename) << "the folder was not flushed after the last rename";
    EXPECT_EQ(recording.OpenDescriptors(), 0u);
    // A path beginning with "fd " stands for a descriptor the recording has no file for. Looking
    // backwards from position 0 tests only the beginning of the path.
    for (const SystemCall& call : recording.Calls({"close"})) {
        EXPECT_EQ(call.path.rfind("fd ", 0), std::string::npos)
            << "closed a descriptor it never opened: " << call.path;
    }
    for (const std::string& target : targets) {
        EXPECT_EQ(ReadFile(target), (std::vector<uint8_t>{4, 5, 6}));
    }
}

// A batch is not undone as a whole: files renamed before the failure stay in place, the failing
// one and those after it keep their old contents, and each staged file can tell which happened to
// it.
TEST_F(SafeSaveSteps, ABatchThatFailsAtAStepSaysWhereAndLeavesNoTemporaryFile) {
    const std::string folder = Folder();
    const auto theFolder = [folder](const std::string& path) { return path == folder; };
    // The temporary name contains the target's name, which lets a failure be aimed at the second
    // file alone.
    const auto second = [](const std::string& path) {
        return path.find(".pic2.png.tessel-") != std::string::npos;
    };
    const struct {
        const char* step;
        const char* call;
        int error;
        std::function<bool(const std::string&)> which;
        const char* failingStep2;  // a second failure, or null
        ErrorCode code;
        Cause cause;
        // How many files, counted from the front, have their new contents when the commit returns.
        // With 1, pic1.png holds the new byte while pic2.png and pic3.png keep the old.
        size_t placed;
        // An index into the targets. A folder step that fails after all three renames is reported
        // against the last file, index 2.
        size_t namedFile;  // the file the error names
    } cases[] = {
        {"renaming the first file",
         "rename",
         EXDEV,
         {},
         nullptr,
         ErrorCode::kCannotWrite,
         Cause::kWriting,
         0,
         0},
        {"renaming the second file", "rename", EXDEV, second, nullptr, ErrorCode::kCannotWrite,
         Cause::kWriting, 1, 1},
        {"renaming the second file, the folder's flush failing too", "rename", EXDEV, second,
         "fsync", ErrorCode::kCannotWrite, Cause::kWriting, 1, 1},
        {"opening the folder after the renames", "open", EACCES, theFolder, nullptr,
         ErrorCode::kPlacedButNotFlushed, Cause::kFlushingFolder, 3, 2},
        {"flushing the folder after the renames", "fsync", EIO, theFolder, nullptr,
         ErrorCode::kPlacedButNotFlushed, Cause::kFlushingFolder, 3, 2},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> targets = {PathOf("pic1.png"), PathOf("pic2.png"),
                                                  PathOf("pic3.png")};
        for (const std::string& target : targets) {
            // Every row starts from the old byte 1 in all three files, since earlier rows leave
            // some of them holding 2.
            WriteFile(target, {1});
        }
        SystemCallRecording recording;
        const SafeFileBatch batch;
        std::vector<StagedFile> staged;
        const uint8_t bytes[] = {2};
        for (const std::string& target : targets) {
            Expected<StagedFile> file = batch.Stage(target, bytes, sizeof bytes);
            ASSERT_TRUE(file) << c.step;
            staged.push_back(std::move(*file));
        }
        // Asked for only once staging is done, so the failure falls on the commit and not on the
        // making of the temporary files.
        recording.Fail(c.call, c.error, c.which);
        if (c.failingStep2 != nullptr) {
            // When the folder's flush fails as well, the error must still be that of the rename,
            // which came first and says which file was not written.
            recording.Fail(c.failingStep2, EIO, theFolder);
        }
        const Expected<void> result = SafeFileBatch::Commit(staged);
        ASSERT_FALSE(result) << c.step << " failed and the commit said it succeeded";
        EXPECT_EQ(result.error().code, c.code) << c.step;
        EXPECT_EQ(result.error().cause, c.cause) << c.step;
        EXPECT_EQ(result.error().path, targets[c.namedFile]) << c.step;
        for (size_t i = 0; i < targets.size(); ++i) {
            EXPECT_EQ(staged[i].Placed(), i < c.placed) << c.step << ", file " << i;
            EXPECT_EQ(ReadFile(targets[i]), std::vector<uint8_t>(1, i < c.placed ? 2 : 1))
                << c.step << ", file " << i;
        }
        // The staged files are still alive here, so it is the commit that must have removed the
        // leftover temporary files, not their destructors.
        EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"pic1.png", "pic2.png", "pic3.png"}))
            << c.step << ": a temporary file was left behind";
        EXPECT_EQ(recording.OpenDescriptors(), 0u) << c.step;
    }
}

// Whichever step fails, the answer is the same kCannotWrite, and the temporary file has to be
// closed and removed before the staging returns, as the caller gets no staged file to clean up
// with.
TEST_F(SafeSaveSteps, AFileThatCannotBeStagedLeavesNothingBehind) {
    const struct {
        const char* step;
        const char* call;
        int error;
    } cases[] = {
        {"creating", "mkstemp", EMFILE}, {"writing", "write", ENOSPC},
        {"flushing it", "fsync", EIO},   {"giving it its permissions", "fchmod", EPERM},
        {"closing", "close", EIO},
    };
    for (const auto& c : cases) {
        SystemCallRecording recording;
        // The filter holds for creation too, since the name handed to mkstemp already carries the
        // temporary mark.
        recording.Fail(c.call, c.error, [](const std::string& path) { return IsTemporary(path); });
        const SafeFileBatch batch;
        const uint8_t bytes[] = {2};
        const Expected<StagedFile> staged = batch.Stage(PathOf("pic1.png"), bytes, sizeof bytes);
        ASSERT_FALSE(staged) << c.step;
        EXPECT_EQ(staged.error().code, ErrorCode::kCannotWrite) << c.step;
        // The target never existed, so the folder must be wholly empty, which also gives the next
        // row a clean start.
        EXPECT_TRUE(FilesInFolder().empty()) << c.step;
        EXPECT_EQ(recording.OpenDescriptors(), 0u) << c.step;
    }
}

}  // namespace
}  // namespace tessel
