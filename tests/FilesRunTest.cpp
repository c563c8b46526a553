/*
 * Checks how a run over numbered files ends and how its result is summed up. The first test drives
 * RunOverFiles through callbacks that log each call in a Told and then answer as the case
 * dictates, so both the returned end and the order of calls can be compared. The second fills a
 * FilesRun by hand and asks it for its counts, its failure and whether it completed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "png/FilesRun.h"

namespace tessel {
namespace {

constexpr size_t kFiles = 5;

struct Told {
    std::vector<std::pair<size_t, size_t>> progress;
    std::vector<size_t> taken;
};

// A run over kFiles items whose take and progress answer as `takeAt` and `goOnAfter` say.
Expected<RunEnd> RunOf(Told& told, const std::function<bool(size_t)>& takeAt,
                       const std::function<bool(size_t)>& goOnAfter, size_t count = kFiles) {
    return RunOverFiles(
        count, 1,
        [&](size_t done, size_t total) {
            // Logged before the answer is given, so the call that cancels a run is in the list
            // too.
            told.progress.emplace_back(done, total);
            return goOnAfter(done);
        },
        [](size_t) {},
        [&](size_t item) {
            // Logged before takeAt answers, so an item that is refused or throws still counts as
            // taken here.
            told.taken.push_back(item);
            return takeAt(item);
        });
}

// How a run ends: finished, stopped where a file was refused, cancelled where the progress said
// so, or failed at something thrown; and what it told and took on the way.
TEST(FilesRun, ARunEndsAsItsFilesAndItsProgressSay) {
    const auto always = [](size_t) { return true; };
    {
        Told told;
        const Expected<RunEnd> end = RunOf(told, always, always);
        ASSERT_TRUE(end);
        EXPECT_EQ(*end, RunEnd::kFinished);
        EXPECT_EQ(told.taken, (std::vector<size_t>{0, 1, 2, 3, 4}));
        // One call comes before the first file and one after each file taken: 0 of 5 up to 5 of 5.
        ASSERT_EQ(told.progress.size(), kFiles + 1);
        for (size_t i = 0; i <= kFiles; ++i) {
            EXPECT_EQ(told.progress[i], std::make_pair(i, kFiles));
        }
    }
    {
        Told told;
        const Expected<RunEnd> end = RunOf(
            told, [](size_t item) { return item != 2; }, always);
        ASSERT_TRUE(end);
        EXPECT_EQ(*end, RunEnd::kStopped);
        EXPECT_EQ(told.taken, (std::vector<size_t>{0, 1, 2}));
        EXPECT_EQ(told.progress.size(), 3u) << "0 of 5, then after the two files taken";
    }
    {
        Told told;
        // Progress answers true at 0 and 1 and false at 2, so items 0 and 1 are taken and item 2
        // is never reached.
        const Expected<RunEnd> end = RunOf(told, always, [](size_t done) { return done < 2; });
        ASSERT_TRUE(end);
        EXPECT_EQ(*end, RunEnd::kCancelled);
        EXPECT_EQ(told.taken, (std::vector<size_t>{0, 1}));
    }
    {
        Told told;
        // The very first call, with 0 done, already answers false.
        const Expected<RunEnd> end = RunOf(told, always, [](size_t done) { return done > 0; });
        ASSERT_TRUE(end);
        EXPECT_EQ(*end, RunEnd::kCancelled) << "cancelled before the first file";
        EXPECT_TRUE(told.taken.empty());
    }
    {
        Told told;
        const Expected<RunEnd> end = RunOf(
            told,
            [](size_t item) -> bool {
                // The exception must not escape the run: it comes back as an error whose reason is
                // the exception's own text.
                if (item == 3) {
                    throw std::runtime_error("no memory left");
                }
                return true;
            },
            always);
        ASSERT_FALSE(end) << "a run that ended at an exception said it finished";
        EXPECT_EQ(end.error().code, ErrorCode::kUnexpected);
        EXPECT_EQ(end.error().reason, "no memory left");
    }
    {
        Told told;
        const Expected<RunEnd> end = RunOf(told, always, always, 0);
        ASSERT_TRUE(end);
        EXPECT_EQ(*end, RunEnd::kFinished);
        EXPECT_TRUE(told.progress.empty()) << "a run of no files tells no progress";
    }
}

TEST(FilesRun, ARunSaysWhereItStoppedAndHowManyFilesOfEachKindItReached) {
    FilesRun run;
    for (const FileState state : {FileState::kDone, FileState::kSkipped, FileState::kDone}) {
        FileOutcome file;
        file.index = run.files.size();
        file.state = state;
        run.files.push_back(file);
    }
    // A skipped file neither counts as a failure nor keeps the run from being complete.
    EXPECT_TRUE(run.Completed());
    EXPECT_EQ(run.Failure(), nullptr);
    EXPECT_EQ(run.Count(FileState::kDone), 2u);
    EXPECT_EQ(run.Count(FileState::kSkipped), 1u);
    EXPECT_EQ(run.Count(FileState::kFailed), 0u);

    FileOutcome failed;
    failed.index = 3;
    failed.state = FileState::kFailed;
    run.files.push_back(failed);
    ASSERT_NE(run.Failure(), nullptr);
    EXPECT_EQ(run.Failure()->index, 3u);
    EXPECT_FALSE(run.Completed());

    // With no files there is no failure to find, so the flag alone must make the run incomplete.
    FilesRun cancelled;
    cancelled.cancelled = true;
    EXPECT_FALSE(cancelled.Completed());
}

}  // namespace
}  // namespace tessel
