// Every command that asks for a file or a folder, its question cancelled: the window, the held
// firmware and every file on disk stay as they were.

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/gui/StandardFirmwareTest.h"

namespace {

namespace fs = std::filesystem;

// Runs one test body over a table of commands: it takes a snapshot of the window and the test's
// folder, queues an empty path as the answer, runs the command and compares a second snapshot with
// the first. The kind of question decides which queue gets the answer and which count of questions
// must rise by one. Snapshots hold whole file contents, so a rewritten file is noticed even when
// its size is the same.
enum class Question { kFile, kFolder };

struct CancelledQuestion {
    const char* name;
    int command;
    Question question;
    // Edited first, for a command that would otherwise have nothing to lose.
    bool edited;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Failures then print the command's name instead of raw bytes.
void PrintTo(const CancelledQuestion& cancelled, std::ostream* out) {
    *out << cancelled.name;
}

// What a cancelled question must leave as it found it.
struct WindowState {
    std::string path;
    wxString title;
    bool hasFirmware;
    bool modified;
    std::vector<uint8_t> firmware;
    std::map<std::string, std::vector<uint8_t>> files;  // every file under the test's folder
};

class CancelledQuestionTest : public StandardFirmwareTest,
                              public ::testing::WithParamInterface<CancelledQuestion> {
protected:
    WindowState State() const {
        WindowState state{std::string(window->Document().Path().utf8_str()),
                          window->GetTitle(),
                          window->Document().HasFirmware(),
                          window->Document().IsModified(),
                          FirmwareBytes(),
                          {}};
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            // A folder is entered with no bytes, so one that a command creates or removes shows up
            // as well.
            state.files[entry.path().string()] =
                entry.is_regular_file() ? tessel::fixtures::ReadFile(entry.path().string())
                                        : std::vector<uint8_t>();
        }
        return state;
    }
};

TEST_P(CancelledQuestionTest, ChangesNothing) {
    // A folder that a Load All would take, and a picture that Save As would write.
    WritePng("pic7.png", SolidPng(kSizeOf7, kRed));
    if (GetParam().edited) {
        EditPictureOnShow();
    }
    // Taken after the PNG is written and the edit is made, so that neither counts as a change.
    const WindowState before = State();
    const size_t fileQuestionsBefore = fileQuestions.size();
    const size_t folderQuestionsBefore = folderQuestions.size();
    const bool asksForAFile = GetParam().question == Question::kFile;

    if (asksForAFile) {
        AnswerNextFileQuestion("");
    } else {
        AnswerNextFolderQuestion("");
    }
    // A command that never ran would change nothing either, so the test also checks that it ran
    // and, below, that it asked exactly one question of the right kind.
    EXPECT_TRUE(Command(GetParam().command));

    EXPECT_EQ(fileQuestions.size(), fileQuestionsBefore + (asksForAFile ? 1 : 0));
    EXPECT_EQ(folderQuestions.size(), folderQuestionsBefore + (asksForAFile ? 0 : 1));
    const WindowState after = State();
    EXPECT_FALSE(WindowClosed());
    EXPECT_EQ(after.path, before.path);
    EXPECT_EQ(after.title, before.title);
    EXPECT_EQ(after.hasFirmware, before.hasFirmware);
    EXPECT_EQ(after.modified, before.modified);
    // Compared inside EXPECT_TRUE so that a failure does not print the firmware's bytes.
    EXPECT_TRUE(after.firmware == before.firmware) << "the held firmware changed";
    EXPECT_EQ(after.files.size(), before.files.size());
    for (const auto& [path, bytes] : before.files) {
        const auto found = after.files.find(path);
        ASSERT_NE(found, after.files.end()) << path << " is gone";
        EXPECT_TRUE(found->second == bytes) << path << " changed";
    }
    // The loop above finds files that are gone or changed; this one finds those that are new.
    for (const auto& [path, bytes] : after.files) {
        EXPECT_EQ(before.files.count(path), 1u) << path << " appeared";
    }
}

// The last function makes each name part of a test's name, so names must be unique and hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cancelled, CancelledQuestionTest,
    ::testing::Values(CancelledQuestion{"Open", ID_OPEN, Question::kFile, false},
                      CancelledQuestion{"LoadPng", ID_LOAD_PNG, Question::kFile, false},
                      CancelledQuestion{"LoadPngToFit", ID_LOAD_PNG_TO_FIT, Question::kFile, false},
                      CancelledQuestion{"LoadAllPngs", ID_LOAD_ALL_PNGS, Question::kFolder, false},
                      CancelledQuestion{"ExportPng", ID_EXPORT_PNG, Question::kFile, false},
                      CancelledQuestion{"ExportAllPngs", ID_EXPORT_ALL_PNGS, Question::kFolder,
                                        false},
                      CancelledQuestion{"SaveAs", ID_SAVE_AS, Question::kFile, true}),
    [](const ::testing::TestParamInfo<CancelledQuestion>& info) { return info.param.name; });

}  // namespace
