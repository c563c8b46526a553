// Save, Save As, the close prompt, opening over unsaved changes, and About: no path loses an
// edit that the user did not choose to discard.

#include <png.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include <wx/combobox.h>
#include <wx/filedlg.h>

#include "model/FirmwareImage.h"
#include "tests/gui/GuiTestSupport.h"

namespace {
// Set while a FolderFlushFails lives.
std::atomic<bool> g_folderFlushFails{false};
}  // namespace

// This program's fsync stands in front of the C library's, since a program's own definition
// wins over a shared library's: while asked to, it refuses folders and nothing else, so a safe
// save writes, flushes and renames its file and fails only where a failing disk would leave the
// file's surviving a power loss unconfirmed. Otherwise it is the system call itself.
extern "C" int fsync(int fd) {
    struct stat status {};
    if (g_folderFlushFails && ::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

using tessel::fixtures::ReadFile;

class FolderFlushFails {
public:
    FolderFlushFails() { g_folderFlushFails = true; }
    ~FolderFlushFails() { g_folderFlushFails = false; }
    FolderFlushFails(const FolderFlushFails&) = delete;
    FolderFlushFails& operator=(const FolderFlushFails&) = delete;
};

// Every file write of this process fails once it would pass `limit` bytes, until destroyed.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        m_savedHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        signal(SIGXFSZ, m_savedHandler);
    }

private:
    rlimit m_saved{};
    sighandler_t m_savedHandler;
};

class SaveCloseTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // Stored checksums are all 0, so a save visibly rewrites them.
        tessel::fixtures::FirmwareSpec spec = StandardFirmwareSpec();
        spec.correctChecksums = false;
        layout = tessel::fixtures::BuildFirmware(spec);
        path = WriteFirmware("nano-6g.bin", layout.bytes);
        Open(path);
        ASSERT_TRUE(window->Document().HasFirmware());
    }

    // Picture 7, the one on show, loaded from a solid red PNG.
    void Edit() { EditPictureOnShow(); }

    // The file as a correct save of the held firmware writes it.
    std::vector<uint8_t> Saved(bool edited) const {
        std::vector<uint8_t> bytes = layout.bytes;
        if (edited) {
            std::istringstream stream(std::string(bytes.begin(), bytes.end()));
            const std::unique_ptr<tessel::FirmwareImage> loaded =
                tessel::FirmwareImage::Load(stream).value();
            tessel::FirmwareImage& firmware = *loaded;
            tessel::ImageRecord& picture = *firmware.GetImage(7);
            for (uint32_t y = 0; y < picture.height; ++y) {
                for (uint32_t x = 0; x < picture.width; ++x) {
                    picture.SetPixelWord(x, y, kRedWord);
                }
            }
            bytes.assign(firmware.m_data.get(), firmware.m_data.get() + firmware.m_size);
        }
        tessel::fixtures::WriteCorrectChecksums(bytes);
        return bytes;
    }

    void Save() { Command(ID_SAVE); }

    void SaveAs(const std::string& target) {
        AnswerNextFileQuestion(target);
        Command(ID_SAVE_AS);
    }

    void ExpectUnsavedState() {
        EXPECT_FALSE(WindowClosed());
        EXPECT_TRUE(window->Document().IsModified());
        EXPECT_EQ(window->GetTitle(), path + "* - Tessel v2.0");
        EXPECT_EQ(window->Document().Firmware()->GetImage(7)->PixelWord(0, 0), kRedWord);
    }

    tessel::fixtures::FirmwareLayout layout;
    std::string path;
};

TEST_F(SaveCloseTest, SaveWithNothingChangedWritesFreshChecksums) {
    ASSERT_NE(Saved(false), layout.bytes);
    Save();
    EXPECT_EQ(ReadFile(path), Saved(false));
    EXPECT_EQ(window->GetTitle(), path + " - Tessel v2.0");
    EXPECT_FALSE(window->Document().IsModified());
}

TEST_F(SaveCloseTest, SaveWritesTheEditAndClearsTheMark) {
    Edit();
    Save();
    EXPECT_EQ(ReadFile(path), Saved(true));
    EXPECT_EQ(window->GetTitle(), path + " - Tessel v2.0");
    EXPECT_FALSE(window->Document().IsModified());
}

TEST_F(SaveCloseTest, SaveAsThenSaveBothWriteTheNewFile) {
    const std::string copy = PathFor("copy.bin");
    SaveAs(copy);
    ASSERT_EQ(fileQuestions.size(), 2u);
    EXPECT_EQ(fileQuestions[1],
              (FileQuestion{"Save firmware as:", "nano-6g.bin", "Any file (*.*)|*",
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR, folder}))
        << "the open file's name in its folder";
    EXPECT_EQ(ReadFile(copy), Saved(false));
    EXPECT_EQ(window->GetTitle(), copy + " - Tessel v2.0");

    Edit();
    Save();
    EXPECT_EQ(ReadFile(copy), Saved(true));
    EXPECT_EQ(ReadFile(path), layout.bytes);
    EXPECT_EQ(window->GetTitle(), copy + " - Tessel v2.0");
}

TEST_F(SaveCloseTest, FailedWriteLeavesTheOldFileAndTheMark) {
    Edit();
    {
        FileSizeLimit limit(layout.bytes.size() / 2);
        wxTEST_DIALOG(Save(), ExpectOops("Couldn't save the firmware."));
    }
    EXPECT_EQ(ReadFile(path), layout.bytes);
    ExpectUnsavedState();
    // Only the firmware itself is left in the folder: no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                            std::filesystem::directory_iterator()),
              1);
}

// The new file took the old one's place, but whether it would survive a power loss is unknown:
// the window says so, keeps the mark, and offers to save again, at the close as well.
TEST_F(SaveCloseTest, SaveWhoseFolderCannotBeFlushedKeepsTheMarkAndOffersSavingAgain) {
    Edit();
    {
        FolderFlushFails failing;
        wxTEST_DIALOG(
            Save(),
            ExpectOops(path + " was written, but its safety on power loss could not be confirmed!")
                .WithDetail("cannot flush the folder " + folder + " to disk: Input/output error"));
    }
    EXPECT_EQ(ReadFile(path), Saved(true));
    ExpectUnsavedState();
    EXPECT_TRUE(MenuEnabled(ID_SAVE));

    wxTEST_DIALOG(window->Close(false), ExpectSaveQuestion("Save before exit?", wxID_YES));
    EXPECT_TRUE(WindowClosed());
    EXPECT_EQ(ReadFile(path), Saved(true));
}

TEST_F(SaveCloseTest, SaveAsIntoAMissingFolderFailsAndKeepsTheOldTitle) {
    Edit();
    const std::string target = PathFor("no-such-folder/copy.bin");
    wxTEST_DIALOG(SaveAs(target),
                  ExpectOops("Couldn't save the firmware.")
                      .WithDetail("cannot create a file in " + PathFor("no-such-folder") +
                                  ": No such file or directory"));
    EXPECT_FALSE(std::filesystem::exists(target));
    // The chosen path is kept as the target of the next Save; the title still names the old one.
    EXPECT_EQ(window->Document().Path(), target);
    EXPECT_TRUE(window->Document().IsModified());
    EXPECT_EQ(window->GetTitle(), path + "* - Tessel v2.0");
}

// However the save is asked for, a file the user marked read-only is refused with Save As
// offered: declined, nothing is written; taken, the copy is written where the user says.
TEST_F(SaveCloseTest, AReadOnlyFirmwareIsNotReplacedAndSaveAsIsOffered) {
    const std::string copy = PathFor("copy.bin");
    const struct {
        const char* way;
        bool closing;
        std::function<void()> save;
    } ways[] = {
        {"Save", false, [&] { Save(); }},
        {"Save As onto it", false, [&] { SaveAs(path); }},
        {"Yes to the close question", true, [&] { window->Close(false); }},
    };
    const ExpectMessage readOnly =
        ExpectMessage(path + " is read-only!", "Oops!", wxOK | wxCANCEL, wxID_CANCEL)
            .AsError()
            .WithDetail(
                "Nothing was written. Save As can write a copy of the firmware under "
                "another name.");
    const ExpectMessage closeQuestion = ExpectSaveQuestion("Save before exit?", wxID_YES);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    Edit();
    for (const auto& way : ways) {
        if (way.closing) {
            wxTEST_DIALOG(way.save(), closeQuestion, readOnly);
        } else {
            wxTEST_DIALOG(way.save(), readOnly);
        }
        EXPECT_EQ(ReadFile(path), layout.bytes) << way.way;
        EXPECT_EQ(window->Document().Path(), path) << way.way;
        ExpectUnsavedState();
        EXPECT_FALSE(std::filesystem::exists(copy)) << way.way;
    }
    // Taking the offer asks where to save the copy, and the window then names it.
    AnswerNextFileQuestion(copy);
    wxTEST_DIALOG(Save(),
                  ExpectMessage(path + " is read-only!", "Oops!", wxOK | wxCANCEL).AsError());
    EXPECT_EQ(ReadFile(copy), Saved(true));
    EXPECT_EQ(ReadFile(path), layout.bytes);
    EXPECT_EQ(window->GetTitle(), copy + " - Tessel v2.0");
}

TEST_F(SaveCloseTest, NothingToSaveWritesNoFile) {
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    // A firmware that was refused leaves nothing held, and its file must not be touched.
    const std::string refused = WriteFirmware("refused.bin", std::vector<uint8_t>(0x4400, 0x55));
    wxTEST_DIALOG(Open(refused),
                  ExpectOops("Invalid firmware! File doesn't meet minimum length requirements!"));
    // Save As says what Save says, reason and all.
    const ExpectMessage nothingToSave =
        ExpectOops("Couldn't save the firmware.").WithDetail("no firmware is open");
    wxTEST_DIALOG(Save(), nothingToSave);
    wxTEST_DIALOG(Command(ID_SAVE_AS), nothingToSave);
    EXPECT_EQ(ReadFile(refused), std::vector<uint8_t>(0x4400, 0x55));
    EXPECT_EQ(window->GetTitle(), "Tessel v2.0");
}

TEST_F(SaveCloseTest, CloseWithoutChangesAsksNothing) {
    EXPECT_TRUE(window->Close(false));
    EXPECT_TRUE(WindowClosed());
}

TEST_F(SaveCloseTest, CloseThatCannotBeVetoedAsksNothing) {
    Edit();
    EXPECT_TRUE(window->Close(true));
    EXPECT_TRUE(WindowClosed());
    EXPECT_EQ(ReadFile(path), layout.bytes);
}

// An answer to the unsaved-changes question, and what must follow it.
struct UnsavedAnswer {
    const char* name;
    int answer;
    bool goesOn;  // the close or the open goes ahead
    bool saves;   // the file then holds the edit
};

void PrintTo(const UnsavedAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

const UnsavedAnswer kUnsavedAnswers[] = {{"Yes", wxID_YES, true, true},
                                         {"No", wxID_NO, true, false},
                                         {"Cancel", wxID_CANCEL, false, false}};

std::string AnswerName(const ::testing::TestParamInfo<UnsavedAnswer>& info) {
    return info.param.name;
}

class CloseAnswerTest : public SaveCloseTest,
                        public ::testing::WithParamInterface<UnsavedAnswer> {};

TEST_P(CloseAnswerTest, TheAnswerDecidesWhetherTheWindowClosesAndTheEditIsWritten) {
    Edit();
    bool closed = !GetParam().goesOn;
    wxTEST_DIALOG(closed = window->Close(false),
                  ExpectSaveQuestion("Save before exit?", GetParam().answer));
    if (GetParam().goesOn) {
        EXPECT_TRUE(WindowClosed());
    } else {
        EXPECT_FALSE(closed);
        ExpectUnsavedState();
    }
    EXPECT_EQ(ReadFile(path), GetParam().saves ? Saved(true) : layout.bytes);
}

INSTANTIATE_TEST_SUITE_P(SaveClose, CloseAnswerTest, ::testing::ValuesIn(kUnsavedAnswers),
                         AnswerName);

TEST_F(SaveCloseTest, CloseYesWithAFailingSaveStaysOpen) {
    Edit();
    bool closed = true;
    {
        FileSizeLimit limit(layout.bytes.size() / 2);
        wxTEST_DIALOG(closed = window->Close(false),
                      ExpectSaveQuestion("Save before exit?", wxID_YES),
                      ExpectOops("Couldn't save the firmware."));
    }
    EXPECT_FALSE(closed);
    ExpectUnsavedState();
    EXPECT_EQ(ReadFile(path), layout.bytes);
}

// The question keeps its words; its buttons say what they do, and Yes still saves.
TEST_F(SaveCloseTest, TheUnsavedChangesQuestionsButtonsSayWhatTheyDo) {
    const std::string other = WriteFirmware("other.bin", StandardFirmware());
    const struct {
        const char* caption;
        const char* withoutSaving;
        std::function<void()> ask;
    } questions[] = {
        {"Save before opening?", "Open &without Saving", [&] { Open(other); }},
        {"Save before exit?", "Close &without Saving", [&] { Command(ID_QUIT); }},
    };
    for (const auto& question : questions) {
        Edit();
        const std::string saving = window->Document().Path().ToStdString();
        wxTEST_DIALOG(question.ask(), ExpectSaveQuestion(question.caption, wxID_YES)
                                          .WithLabels("&Save", question.withoutSaving, "&Cancel"));
        EXPECT_EQ(ReadFile(saving), Saved(true)) << question.caption;
    }
    EXPECT_TRUE(WindowClosed());
}

TEST_F(SaveCloseTest, QuitTakesTheRoadOfTheCloseButton) {
    Edit();
    wxTEST_DIALOG(Command(ID_QUIT), ExpectSaveQuestion("Save before exit?", wxID_CANCEL));
    ExpectUnsavedState();
    wxTEST_DIALOG(Command(ID_QUIT), ExpectSaveQuestion("Save before exit?", wxID_NO));
    EXPECT_TRUE(WindowClosed());
}

class OpenOverChangesTest : public SaveCloseTest {
protected:
    void SetUp() override {
        SaveCloseTest::SetUp();
        tessel::fixtures::FirmwareSpec spec;
        spec.pictures = {tessel::fixtures::PictureSpec(9, 4, 4)};
        other = WriteFirmware("other.bin", tessel::fixtures::BuildFirmware(spec).bytes);
        Edit();
    }

    void ExpectOtherOpen() {
        EXPECT_EQ(window->Document().Path(), other);
        EXPECT_FALSE(window->Document().IsModified());
        EXPECT_EQ(window->Chooser()->GetValue(), "9");
    }

    std::string other;
};

class OpenAnswerTest : public OpenOverChangesTest,
                       public ::testing::WithParamInterface<UnsavedAnswer> {};

// Cancel abandons the open before any file is chosen: the question for the file is never asked.
TEST_P(OpenAnswerTest, TheAnswerDecidesWhetherTheOtherOpensAndTheEditIsWritten) {
    const size_t asked = fileQuestions.size();
    if (GetParam().goesOn) {
        AnswerNextFileQuestion(other);
    }
    wxTEST_DIALOG(Command(ID_OPEN), ExpectSaveQuestion("Save before opening?", GetParam().answer));
    if (GetParam().goesOn) {
        ExpectOtherOpen();
    } else {
        EXPECT_EQ(fileQuestions.size(), asked);
        EXPECT_EQ(window->Document().Path(), path);
        ExpectUnsavedState();
    }
    EXPECT_EQ(ReadFile(path), GetParam().saves ? Saved(true) : layout.bytes);
}

INSTANTIATE_TEST_SUITE_P(SaveClose, OpenAnswerTest, ::testing::ValuesIn(kUnsavedAnswers),
                         AnswerName);

TEST_F(OpenOverChangesTest, FailedSaveAbandonsTheOpen) {
    const size_t asked = fileQuestions.size();
    {
        FileSizeLimit limit(layout.bytes.size() / 2);
        wxTEST_DIALOG(Command(ID_OPEN), ExpectSaveQuestion("Save before opening?", wxID_YES),
                      ExpectOops("Couldn't save the firmware."));
    }
    EXPECT_EQ(fileQuestions.size(), asked);
    EXPECT_EQ(ReadFile(path), layout.bytes);
    ExpectUnsavedState();
}

TEST_F(SaveCloseTest, AboutShowsItsTextAndChangesNothing) {
    Edit();
    const wxString expected = wxString("Tessel Version 2.0\n") + texts::kAboutMakerLine +
                              wxString(png_get_copyright(nullptr), wxConvLibc) +
                              "\nTessel is a utility designed to allow users to import PNG files "
                              "into the iPod firmware.";
    wxTEST_DIALOG(Command(ID_ABOUT), ExpectMessage(expected, "About Tessel2"));
    EXPECT_TRUE(wxString(texts::kAboutMakerLine).EndsWith("\n"));
    EXPECT_EQ(wxString(texts::kAboutMakerLine).Freq('\n'), 1);
    ExpectUnsavedState();
}

}  // namespace
