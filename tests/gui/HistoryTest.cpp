// Edit, Undo, Redo and Revert Picture: every change can be taken back to the exact words, and the
// unsaved mark and the questions follow whether the firmware really differs from its file.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <utility>

#include <wx/menu.h>

#include "app/RunGuard.h"
#include "tests/gui/StandardFirmwareTest.h"

namespace {

// Makes changes to the firmware as a user would, by menu command or dropped file, and compares the
// firmware's bytes, the preview, the Undo and Redo items and the status bar before and after. The
// rows of kChanges go through the two parameterised tests of HistoryCaseTest; the other tests each
// play one scenario. Runs over several files are steered by replacing the window's RunProgress,
// whose Update is the point where a test can cancel or act between files. Answers to file and
// folder questions must be queued, and the PNGs written, before the command that needs them,
// because the command asks and reads while it runs.
class HistoryTest : public StandardFirmwareTest {
protected:
    void LoadAllPngs(const std::string& chosenFolder) {
        AnswerNextFolderQuestion(chosenFolder);
        Command(ID_LOAD_ALL_PNGS);
    }
    // Calls the window's own handler, so no real drag is needed. One PNG takes the Load PNG path
    // and several take the Load All PNGs path, as the labels in kChanges show.
    void DropFiles(const std::vector<std::string>& paths) {
        wxArrayString files;
        for (const std::string& path : paths) {
            files.Add(wxString::FromUTF8(path));
        }
        window->DropFiles(files);
    }
    // The label comes back whole, with the & of its mnemonic and the tab before its shortcut, so
    // expected texts must hold both.
    wxString MenuLabel(int id) const { return window->GetMenuBar()->GetLabel(id); }
    bool Enabled(int id) { return MenuEnabled(id); }
};

// Declared ahead because the two types need each other: ChangeCase points to members of this
// class, and this class takes ChangeCase as its parameter.
class HistoryCaseTest;

struct ChangeCase {
    const char* name;
    const char* undoLabel;
    // A pointer to a member, since the change needs the window and folders of the test that is
    // running; it is called on this.
    void (HistoryCaseTest::*change)();
};

// The changes are public because kChanges takes their addresses from outside the class. A new one
// must alter the firmware the first time and give the very same words the second time, or one of
// the two tests below fails.
class HistoryCaseTest : public HistoryTest, public ::testing::WithParamInterface<ChangeCase> {
public:
    void LoadRed() { LoadPng(WritePng("red.png", SolidPng(kSizeOf7, kRed))); }
    void LoadRedToFit() {
        // 22 x 14 is exactly twice picture 7's 11 x 7, so scaling keeps the proportions and red
        // fills the picture without a border.
        AnswerNextFileQuestion(WritePng("twice.png", SolidPng({22, 14}, kRed)));
        Command(ID_LOAD_PNG_TO_FIT);
    }
    void LoadFolder() {
        WritePng("pic7.png", SolidPng(kSizeOf7, kGreen));
        WritePng("pic12.png", SolidPng(kSizeOf12, kBlue));
        LoadAllPngs(pngFolder);
    }
    // The name holds no picture ID, so the PNG can only be meant for the picture on show; it
    // therefore has picture 7's size.
    void DropOne() { DropFiles({WritePng("any.png", SolidPng(kSizeOf7, kBlue))}); }
    void DropTwo() {
        // With two files the names decide where each PNG goes, so each must carry an ID and have
        // that picture's size.
        DropFiles({WritePng("pic3.png", SolidPng(kSizeOf3, kRed)),
                   WritePng("pic7.png", SolidPng(kSizeOf7, kRed))});
    }
};

const ChangeCase kChanges[] = {
    {"LoadPng", "&Undo Load PNG\tCtrl+Z", &HistoryCaseTest::LoadRed},
    {"LoadPngToFit", "&Undo Load PNG to Fit\tCtrl+Z", &HistoryCaseTest::LoadRedToFit},
    {"LoadAllPngs", "&Undo Load All PNGs (2 pictures)\tCtrl+Z", &HistoryCaseTest::LoadFolder},
    {"DropOnePng", "&Undo Load PNG\tCtrl+Z", &HistoryCaseTest::DropOne},
    {"DropTwoPngs", "&Undo Load All PNGs (2 pictures)\tCtrl+Z", &HistoryCaseTest::DropTwo},
};

TEST_P(HistoryCaseTest, UndoRestoresTheExactWordsAndRedoMakesTheChangeAgain) {
    const std::vector<uint8_t> opened = FirmwareBytes();
    const wxImage openedPreview = window->Preview()->Render();
    EXPECT_FALSE(Enabled(wxID_UNDO));

    (this->*GetParam().change)();
    const std::vector<uint8_t> changed = FirmwareBytes();
    const wxImage changedPreview = window->Preview()->Render();
    // Stops here if the change did nothing, since the comparisons after Undo would then pass
    // without proving anything.
    ASSERT_NE(changed, opened);
    ExpectMarked();
    EXPECT_TRUE(Enabled(wxID_UNDO));
    EXPECT_EQ(MenuLabel(wxID_UNDO), GetParam().undoLabel);

    Command(wxID_UNDO);
    EXPECT_EQ(FirmwareBytes(), opened);
    EXPECT_TRUE(SameImage(window->Preview()->Render(), openedPreview));
    ExpectUnmarked();
    EXPECT_FALSE(Enabled(wxID_UNDO));
    EXPECT_TRUE(Enabled(wxID_REDO));

    Command(wxID_REDO);
    EXPECT_EQ(FirmwareBytes(), changed);
    EXPECT_TRUE(SameImage(window->Preview()->Render(), changedPreview));
    ExpectMarked();
}

// The second change writes words that are already there. Had it been recorded, the first Undo
// would leave the changed bytes in place and a second step would still be waiting.
TEST_P(HistoryCaseTest, TheSameChangeAgainIsNoStep) {
    const std::vector<uint8_t> opened = FirmwareBytes();
    (this->*GetParam().change)();
    const std::vector<uint8_t> changed = FirmwareBytes();
    (this->*GetParam().change)();

    EXPECT_EQ(FirmwareBytes(), changed);
    Command(wxID_UNDO);
    EXPECT_EQ(FirmwareBytes(), opened) << "the first Undo took back a step that changed nothing";
    EXPECT_FALSE(Enabled(wxID_UNDO));
}

// The row's name becomes the end of the test's name in place of an index, so names must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(EveryKindOfChange, HistoryCaseTest, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// Walks through three states of picture 7: as opened, red, which is saved, and green. The mark
// must be off at red only, whichever way the history arrives there.
TEST_F(HistoryTest, TheMarkFollowsTheSavedStateThroughUndoAndRedo) {
    const wxImage opened = window->Preview()->Render();
    LoadPng(WritePng("red.png", SolidPng(kSizeOf7, kRed)));
    Command(ID_SAVE);
    ExpectUnmarked();
    const std::vector<uint8_t> saved = FirmwareBytes();

    LoadPng(WritePng("green.png", SolidPng(kSizeOf7, kGreen)));
    ExpectMarked();
    Command(wxID_UNDO);  // back to what was saved
    ExpectUnmarked();
    EXPECT_EQ(FirmwareBytes(), saved);
    EXPECT_EQ(StatusText(3), "No changes");
    // The opened words now differ from the file, which holds red, so going back to the start
    // counts as a change.
    Command(wxID_UNDO);  // past it, to what was opened
    ExpectMarked();
    EXPECT_TRUE(SameImage(window->Preview()->Render(), opened));
    EXPECT_EQ(StatusText(3), "1 picture changed");
    Command(wxID_REDO);
    ExpectUnmarked();
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
}

TEST_F(HistoryTest, ClosingAfterEveryChangeWasUndoneAsksNothing) {
    LoadPng(WritePng("red.png", SolidPng(kSizeOf7, kRed)));
    Command(wxID_UNDO);
    // Any question here would fail the test as an unexpected dialog.
    Command(ID_QUIT);
    EXPECT_TRUE(WindowClosed());
}

TEST_F(HistoryTest, RevertPicturePutsBackOnlyThePictureOnShowAsOneStep) {
    const std::vector<uint8_t> opened = FirmwareBytes();
    EXPECT_FALSE(Enabled(ID_REVERT_PICTURE));
    LoadPng(WritePng("red.png", SolidPng(kSizeOf7, kRed)));
    // Load PNG and Revert Picture act on the picture on show, so the test switches pictures to
    // give each its own change.
    ShowPicture(3);
    EXPECT_FALSE(Enabled(ID_REVERT_PICTURE)) << "picture 3 has not changed";
    LoadPng(WritePng("blue.png", SolidPng(kSizeOf3, kBlue)));
    ShowPicture(7);
    EXPECT_TRUE(Enabled(ID_REVERT_PICTURE));

    Command(ID_REVERT_PICTURE);
    // Shows only that the red is gone; the comparison with the opened bytes at the end proves that
    // the original words came back.
    EXPECT_FALSE(PictureIsSolid(7, kRedWord));
    EXPECT_TRUE(PictureIsSolid(3, kBlueWord));
    EXPECT_FALSE(Enabled(ID_REVERT_PICTURE));
    EXPECT_EQ(MenuLabel(wxID_UNDO), "&Undo Revert Picture\tCtrl+Z");
    EXPECT_EQ(StatusText(3), "1 picture changed");

    // The revert is itself a step, so undoing it brings the red back rather than undoing the load
    // of picture 3.
    Command(wxID_UNDO);
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
    Command(ID_REVERT_PICTURE);
    ShowPicture(3);
    Command(ID_REVERT_PICTURE);
    EXPECT_EQ(FirmwareBytes(), opened);
    ExpectUnmarked();
}

TEST_F(HistoryTest, AStoppedLoadAllIsOneStepAndSaysWhereItStopped) {
    // In name order: pic3.png loads, pic7.png is refused, pic9.png (no such picture) is never
    // reached, or its own refusal would show.
    WritePng("pic3.png", SolidPng(kSizeOf3, kGreen));
    const std::string wrong = WritePng("pic7.png", SolidPng({10, 10}, kRed));
    WritePng("pic9.png", SolidPng({4, 4}, kBlue));
    const std::vector<uint8_t> opened = FirmwareBytes();
    // The message box opens while the command is still running, so the whole command goes inside
    // the macro together with the box it must meet.
    wxTEST_DIALOG(LoadAllPngs(pngFolder),
                  ExpectRunStopped(wrong + " is not the right size!")
                      .WithDetail(wxString::FromUTF8(
                          "Loading stopped at pic7.png. 1 picture had been replaced before it; "
                          "Edit, Undo takes them back.\nThe PNG is 10 \u00D7 10 pixels; the "
                          "picture is 11 \u00D7 7.")));
    EXPECT_TRUE(PictureIsSolid(3, kGreenWord));
    ExpectMarked();
    // The refused file is not counted: one picture was replaced, so the label has the singular.
    EXPECT_EQ(MenuLabel(wxID_UNDO), "&Undo Load All PNGs (1 picture)\tCtrl+Z");
    Command(wxID_UNDO);
    EXPECT_EQ(FirmwareBytes(), opened);
    ExpectUnmarked();
}

TEST_F(HistoryTest, ARunThatWentOnPastRefusedFilesIsOneStepNamedWithAllItLoaded) {
    // In name order: pic12.png loads, pic3.png is refused, then, past it, pic7.png loads and
    // pic99.png (no such picture) is passed over too.
    WritePng("pic12.png", SolidPng(kSizeOf12, kBlue));
    const std::string wrong = WritePng("pic3.png", SolidPng({4, 4}, kBlue));
    WritePng("pic7.png", SolidPng(kSizeOf7, kBlue));
    WritePng("pic99.png", SolidPng({4, 4}, kBlue));
    const std::vector<uint8_t> opened = FirmwareBytes();
    // The two boxes must come in this order: the question at the first refused file, then the
    // summary. The answer Yes covers later refusals too, so pic99.png raises no question of its
    // own.
    wxTEST_DIALOG(LoadAllPngs(pngFolder),
                  ExpectRunStopped(wrong + " is not the right size!", wxID_YES),
                  ExpectMessage("Loaded 2 pictures; skipped 2 files.", "Load All PNGs"));
    const std::vector<uint8_t> loaded = FirmwareBytes();
    EXPECT_EQ(MenuLabel(wxID_UNDO), "&Undo Load All PNGs (2 pictures)\tCtrl+Z");

    Command(wxID_UNDO);
    EXPECT_EQ(FirmwareBytes(), opened);
    ExpectUnmarked();
    EXPECT_FALSE(Enabled(wxID_UNDO)) << "the run took more than one step";
    Command(wxID_REDO);
    EXPECT_EQ(FirmwareBytes(), loaded);
}

// Cancels once `cancelAfter` files are done, as a click on the dialog's Cancel would.
class CancellingProgress : public RunProgress {
public:
    // The list is held by reference because the window owns the progress object, while the test
    // reads the counts after the run. It must outlive the run.
    CancellingProgress(size_t cancelAfter, std::vector<size_t>& told)
        : m_cancelAfter(cancelAfter), m_told(told) {}
    bool Update(size_t done, size_t) override {
        // Noted before answering, so the call that cancels is in the list too.
        m_told.push_back(done);
        // False cancels the run. With a limit of 1, Update(0) gives true and Update(1) gives
        // false, so one file is done; with 0, the very first call cancels.
        return done < m_cancelAfter;
    }

private:
    size_t m_cancelAfter;
    std::vector<size_t>& m_told;
};

TEST_F(HistoryTest, ACancelledLoadAllKeepsWhatItLoadedAsOneStep) {
    std::vector<size_t> told;
    window->SetRunProgress([&told](const wxString&) -> std::unique_ptr<RunProgress> {
        return std::make_unique<CancellingProgress>(1, told);
    });
    // In name order pic12.png, then pic3.png, then pic7.png.
    WritePng("pic12.png", SolidPng(kSizeOf12, kBlue));
    WritePng("pic3.png", SolidPng(kSizeOf3, kGreen));
    WritePng("pic7.png", SolidPng(kSizeOf7, kRed));
    LoadAllPngs(pngFolder);
    // The run reports 0 before its first file and 1 after it; no further count shows that it ended
    // there.
    EXPECT_EQ(told, (std::vector<size_t>{0, 1}));
    EXPECT_TRUE(PictureIsSolid(12, kBlueWord));
    EXPECT_FALSE(PictureIsSolid(3, kGreenWord));
    EXPECT_FALSE(PictureIsSolid(7, kRedWord));
    ExpectMarked();
    EXPECT_EQ(StatusText(0), "Cancelled after loading 1 picture");
    EXPECT_EQ(MenuLabel(wxID_UNDO), "&Undo Load All PNGs (1 picture)\tCtrl+Z");
    Command(wxID_UNDO);
    ExpectUnmarked();
}

TEST_F(HistoryTest, ACancelledExportAllKeepsTheFilesWritten) {
    std::vector<size_t> told;
    window->SetRunProgress([&told](const wxString&) -> std::unique_ptr<RunProgress> {
        // A limit of 0 refuses the report made before the first picture, so nothing is exported.
        return std::make_unique<CancellingProgress>(0, told);
    });
    AnswerNextFolderQuestion(PathFor("theme"));
    Command(ID_EXPORT_ALL_PNGS);
    EXPECT_EQ(told, (std::vector<size_t>{0}));
    EXPECT_EQ(StatusText(0), "Cancelled after exporting 0 pictures");
    EXPECT_FALSE(std::filesystem::exists(PathFor("theme/pic7.png")));
}

TEST_F(HistoryTest, NothingOpensOrChangesTheFirmwareDuringARunAndClosingWaitsForItsEnd) {
    // A complete firmware, so that nothing but the run in progress can be the reason it is not
    // opened.
    const std::string other = WriteFirmware("other.bin", StandardFirmware());
    // Opening the fixture's firmware has already asked a file question, so the test compares with
    // this count rather than with zero.
    const size_t asked = fileQuestions.size();
    window->SetRunProgress([&](const wxString&) -> std::unique_ptr<RunProgress> {
        return std::make_unique<ActingProgress>([&] {
            // A dropped firmware, a shortcut for Open and Revert, and the window's close button.
            DropFiles({other});
            // Handles queued events while the run is still going, so an opening that the drop had
            // put off would happen here and be noticed.
            wxTheApp->ProcessPendingEvents();
            wxCommandEvent open(wxEVT_MENU, ID_OPEN);
            // Sent straight to the window, because Command would refuse a disabled item before the
            // window's handler was reached.
            window->ProcessWindowEvent(open);
            wxCommandEvent undo(wxEVT_MENU, ID_REVERT_PICTURE);
            window->ProcessWindowEvent(undo);
            // False makes this a request the window may refuse, as with its close button, so it
            // can put the closing off until the run ends.
            window->Close(false);
        });
    });
    WritePng("pic12.png", SolidPng(kSizeOf12, kBlue));
    WritePng("pic3.png", SolidPng(kSizeOf3, kGreen));
    WritePng("pic7.png", SolidPng(kSizeOf7, kRed));
    LoadAllPngs(pngFolder);

    // The close cancelled the run after its first file, and nothing else happened.
    EXPECT_EQ(window->Document().Path(), firmwarePath);
    EXPECT_TRUE(PictureIsSolid(12, kBlueWord));
    EXPECT_FALSE(PictureIsSolid(3, kGreenWord));
    EXPECT_EQ(StatusText(0), "Cancelled after loading 1 picture");
    EXPECT_EQ(fileQuestions.size(), asked) << "Open asked for a file";
    EXPECT_FALSE(WindowClosed());
    // Once the run has ended the window closes as asked, asking first about the change.
    wxTEST_DIALOG(
        wxTheApp->ProcessPendingEvents(),
        ExpectSaveQuestion("Save before exit?", wxID_CANCEL)
            .WithDetail("1 picture changed since the firmware was last opened or saved."));
    // Cancel at the question keeps the window open, now that the delayed close has been dealt
    // with.
    EXPECT_FALSE(WindowClosed());
}

TEST_F(HistoryTest, OpeningAnotherFirmwareClearsTheHistory) {
    LoadPng(WritePng("red.png", SolidPng(kSizeOf7, kRed)));
    // Even the same file is read afresh: No gives up the red picture, and steps recorded for the
    // old contents must not be applied to the new.
    wxTEST_DIALOG(Open(firmwarePath), ExpectSaveQuestion("Save before opening?", wxID_NO)
                                          .WithDetail("1 picture changed since the firmware "
                                                      "was last opened or saved."));
    EXPECT_FALSE(Enabled(wxID_UNDO));
    EXPECT_EQ(MenuLabel(wxID_UNDO), "&Undo\tCtrl+Z");
}

TEST_F(HistoryTest, TheStatusBarSaysWhatCommandsDid) {
    LoadPng(WritePng("red.png", SolidPng(kSizeOf7, kRed)));
    EXPECT_EQ(StatusText(0), "Loaded red.png into picture 7");
    EXPECT_EQ(StatusText(1), wxString::FromUTF8("Picture 7, 11 \u00D7 7, ARGB4444, row 1 of 4"));
    EXPECT_EQ(StatusText(2), "100%");
    AnswerNextFolderQuestion(PathFor("theme"));
    Command(ID_EXPORT_ALL_PNGS);
    // Three of the firmware's pictures, 7, 3 and 12, are ARGB4444; picture 41 has another format
    // and is not counted.
    EXPECT_EQ(StatusText(0), "Exported 3 pictures to theme/");
    Command(ID_SAVE);
    EXPECT_EQ(StatusText(0), "Saved firmware.bin");
    // The count is measured against the saved file, so the red picture stops counting once it is
    // saved.
    EXPECT_EQ(StatusText(3), "No changes");
}

}  // namespace
