// Edit, Edit in External Editor: the picture handed to a program through a private folder, each
// save of it loaded back as Load PNG loads a file, and the folder gone when the edit ends, but
// never while the program still runs. The editor is a shell script the test writes; the window
// runs it as it would any program.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <optional>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

#include "app/ExternalEditor.h"
#include "png/PngExport.h"
#include "tests/gui/StandardFirmwareTest.h"

namespace {

namespace fs = std::filesystem;

// Only a safety net for an editor that never saves: the waits end as soon as the window shows
// the save.
constexpr auto kPatience = std::chrono::seconds(10);

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The question before an edit ends while its program runs, answered with `answer`: `goOn` ends
// the edit, Cancel keeps it.
ExpectMessage ExpectEditorStillOpen(const wxString& message, const wxString& goOn, int answer) {
    return ExpectMessage(message, "End the edit?", wxOK | wxCANCEL | wxCANCEL_DEFAULT, answer)
        .WithDetail(
            "Its saves from now on will not come back to Tessel. The picture stays where the "
            "editor has it until the editor ends.")
        .WithLabels(goOn, "&Cancel");
}

extern "C" char** environ;

// The ID of a process that has ended: one started and waited for.
pid_t EndedProcess() {
    pid_t pid = 0;
    const char* argv[] = {"true", nullptr};
    EXPECT_EQ(posix_spawnp(&pid, "true", nullptr, nullptr, const_cast<char**>(argv), environ), 0);
    waitpid(pid, nullptr, 0);
    return pid;
}

class ExternalEditorTest : public StandardFirmwareTest {
protected:
    void SetUp() override {
        // A menu command runs inside the application's event loop, which watching a folder
        // needs; this program runs none of its own.
        activeLoop = std::make_unique<wxEventLoopActivator>(&loop);
        StandardFirmwareTest::SetUp();
        // The edit's folders are made here, where the test can see what is left of them.
        tempFolder = PathFor("tmp");
        fs::create_directory(tempFolder);
        if (const char* old = std::getenv("TMPDIR")) {
            savedTmpdir = old;
        }
        setenv("TMPDIR", tempFolder.c_str(), 1);
        editorLog = PathFor("editor.log");
    }

    void TearDown() override {
        if (savedTmpdir.empty()) {
            unsetenv("TMPDIR");
        } else {
            setenv("TMPDIR", savedTmpdir.c_str(), 1);
        }
        StandardFirmwareTest::TearDown();
        activeLoop.reset();
    }

    // An editor in folder `folderName` that writes its arguments to the log, one a line, and
    // then runs `then` with its last argument, the picture's path, as "$picture".
    std::string WriteEditor(const std::string& then, const std::string& folderName = "editor") {
        const std::string editorFolder = PathFor(folderName);
        fs::create_directories(editorFolder);
        const std::string path = editorFolder + "/edit.sh";
        std::ofstream(path) << "#!/bin/sh\n"
                            << "for picture in \"$@\"; do :; done\n"
                            << "printf '%s\\n' \"$@\" > '" << editorLog << ".part'\n"
                            << "mv '" << editorLog << ".part' '" << editorLog << "'\n"
                            << then << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    // An editor that keeps running, as a program with the picture open does, until the test
    // lets it end; it gives up after a while, should the test fail first.
    std::string LingeringEditor() {
        return Quoted(WriteEditor("i=0\nwhile [ ! -e '" + PathFor("end") +
                                  "' ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done"));
    }

    void LetEditorsEnd() { tessel::fixtures::WriteFile(PathFor("end"), {}); }

    // Until the program of the edit going on has ended, as wxWidgets tells the window.
    void WaitForEditorToEnd() {
        EXPECT_TRUE(PumpUntil([this] {
            const std::unique_ptr<ExternalEditor>& editor = window->Context().externalEditor;
            return editor == nullptr || !editor->EditorRunning();
        })) << "the editor never ended";
    }

    void UseEditor(const std::string& command) {
        wxConfigBase::Get()->Write("Editor/Command", wxString::FromUTF8(command));
    }

    // Lets the window handle what arrives (the editor's saves, the timers) until `done`.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            wxYield();
            wxTheApp->ProcessPendingEvents();
            wxMilliSleep(10);
        }
        return true;
    }

    // What the editor was started with, once it has logged it; the log is taken away, so that
    // the next start writes a fresh one.
    std::vector<std::string> EditorArguments() {
        EXPECT_TRUE(PumpUntil([this] { return fs::exists(editorLog); })) << "the editor never ran";
        std::vector<std::string> arguments;
        std::ifstream log(editorLog);
        for (std::string line; std::getline(log, line);) {
            arguments.push_back(line);
        }
        fs::remove(editorLog);
        return arguments;
    }

    // Starts an edit of the picture on show and gives the path its editor got.
    std::string EditPicture() {
        EXPECT_TRUE(Command(ID_EDIT_EXTERNALLY));
        const std::vector<std::string> arguments = EditorArguments();
        return arguments.empty() ? std::string() : arguments.back();
    }

    wxGUIEventLoop loop;
    std::unique_ptr<wxEventLoopActivator> activeLoop;
    std::string tempFolder;
    std::string savedTmpdir;
    std::string editorLog;
};

TEST_F(ExternalEditorTest, ASaveLoadsThePictureItCameFromAsOneUndoableStep) {
    const std::string green = WritePng("green.png", SolidPng(kSizeOf7, kGreen));
    // As many editors save: a new file renamed over the old one.
    UseEditor(Quoted(WriteEditor("sleep 0.5\ncp '" + green +
                                 "' \"$picture.new\"\nmv \"$picture.new\" \"$picture\"")));
    const std::vector<uint8_t> before = FirmwareBytes();

    ASSERT_TRUE(Command(ID_EDIT_EXTERNALLY));
    ShowPicture(3);
    ASSERT_TRUE(PumpUntil([this] { return PictureIsSolid(7, kGreenWord); }));

    EXPECT_EQ(StatusText(0), "Loaded the external editor's picture 7");
    EXPECT_EQ(window->CurrentId(), 3u);
    ExpectMarked();
    EXPECT_EQ(window->GetMenuBar()->GetLabel(wxID_UNDO), "&Undo Edit in External Editor\tCtrl+Z");
    ASSERT_TRUE(Command(wxID_UNDO));
    EXPECT_EQ(FirmwareBytes(), before);
    EXPECT_FALSE(MenuEnabled(wxID_UNDO));
    ExpectUnmarked();
}

TEST_F(ExternalEditorTest, ASaveDuringALoadAllRunLoadsAfterTheRunAsAStepOfItsOwn) {
    const std::string green = WritePng("green.png", SolidPng(kSizeOf7, kGreen));
    // The editor saves once the run has started.
    const std::string go = PathFor("go");
    UseEditor(Quoted(WriteEditor("while [ ! -e '" + go + "' ]; do sleep 0.05; done\ncp '" + green +
                                 "' \"$picture\"")));
    // In name order pic12.png, pic3.png and pic7.png, which also replaces the edited picture.
    const std::string runFolder = PathFor("run");
    fs::create_directory(runFolder);
    tessel::fixtures::WriteFile(runFolder + "/pic12.png", SolidPng(kSizeOf12, kBlue));
    tessel::fixtures::WriteFile(runFolder + "/pic3.png", SolidPng(kSizeOf3, kBlue));
    tessel::fixtures::WriteFile(runFolder + "/pic7.png", SolidPng(kSizeOf7, kBlue));
    const std::vector<uint8_t> before = FirmwareBytes();
    ASSERT_TRUE(Command(ID_EDIT_EXTERNALLY));
    DuringRuns([&] {
        tessel::fixtures::WriteFile(go, {});
        EXPECT_TRUE(PumpUntil([this] {
            return StatusText(0) ==
                       "The external editor's picture 7 loads once the run has ended" ||
                   PictureIsSolid(7, kGreenWord);
        }));
    });
    AnswerNextFolderQuestion(runFolder);
    Command(ID_LOAD_ALL_PNGS);

    ASSERT_TRUE(PumpUntil([this] { return PictureIsSolid(7, kGreenWord); }));
    EXPECT_EQ(StatusText(0), "Loaded the external editor's picture 7");
    EXPECT_EQ(window->GetMenuBar()->GetLabel(wxID_UNDO), "&Undo Edit in External Editor\tCtrl+Z");
    ASSERT_TRUE(Command(wxID_UNDO));
    EXPECT_TRUE(PictureIsSolid(7, kBlueWord)) << "the run's picture 7 is back";
    EXPECT_EQ(window->GetMenuBar()->GetLabel(wxID_UNDO),
              "&Undo Load All PNGs (3 pictures)\tCtrl+Z");
    ASSERT_TRUE(Command(wxID_UNDO));
    EXPECT_EQ(FirmwareBytes(), before);
}

TEST_F(ExternalEditorTest, ThePictureWaitsInAPrivateFolderThatOpeningAnotherFirmwareRemoves) {
    UseEditor(Quoted(WriteEditor("")));
    const fs::path picture = EditPicture();

    EXPECT_EQ(picture.filename(), "pic7.png");
    EXPECT_EQ(picture.parent_path().parent_path(), fs::path(tempFolder));
    struct stat folderInfo {};
    ASSERT_EQ(stat(picture.parent_path().c_str(), &folderInfo), 0);
    EXPECT_EQ(folderInfo.st_mode & 0777, 0700u);
    // What Export PNG writes for the picture, byte for byte.
    const std::string exported = PathFor("exported.png");
    ASSERT_TRUE(tessel::ExportPng(*window->Document().Firmware(), 7, exported));
    EXPECT_EQ(tessel::fixtures::ReadFile(picture), tessel::fixtures::ReadFile(exported));

    WaitForEditorToEnd();
    Open(WriteFirmware("other.bin", StandardFirmware()));
    EXPECT_FALSE(fs::exists(picture.parent_path()));
    EXPECT_TRUE(fs::is_empty(tempFolder));
}

TEST_F(ExternalEditorTest, AnotherEditReplacesTheLastAndClosingTheWindowEndsIt) {
    UseEditor(Quoted(WriteEditor("")));
    const fs::path first = EditPicture();
    WaitForEditorToEnd();
    ShowPicture(12);
    const fs::path second = EditPicture();

    EXPECT_FALSE(fs::exists(first.parent_path()));
    EXPECT_EQ(second.filename(), "pic12.png");
    EXPECT_TRUE(fs::exists(second));

    WaitForEditorToEnd();
    Adopt(nullptr);
    EXPECT_TRUE(fs::is_empty(tempFolder));
}

TEST_F(ExternalEditorTest, AWrongSizeIsShownOnceHoweverOftenItIsSaved) {
    const std::string wrong = WritePng("wrong.png", SolidPng(kSizeOf3, kBlue));
    const std::string red = WritePng("red.png", SolidPng(kSizeOf7, kRed));
    UseEditor(Quoted(WriteEditor("sleep 1\ncp '" + wrong + "' \"$picture\"\nsleep 1\ncp '" + wrong +
                                 "' \"$picture\"\nsleep 1\ncp '" + red + "' \"$picture\"")));
    const std::string picture = EditPicture();

    wxTEST_DIALOG(EXPECT_TRUE(PumpUntil([this] { return PictureIsSolid(7, kRedWord); })),
                  ExpectOops(picture + " is not the right size!"));
    EXPECT_EQ(StatusText(0), "Loaded the external editor's picture 7");
}

TEST_F(ExternalEditorTest, AHalfWrittenPngWaitsInTheStatusBarForTheRest) {
    const std::string red = WritePng("red.png", SolidPng(kSizeOf7, kRed));
    UseEditor(Quoted(WriteEditor("sleep 0.5\nhead -c 60 '" + red +
                                 "' > \"$picture\"\nsleep 1\ncp '" + red + "' \"$picture\"")));
    const std::string picture = EditPicture();

    std::set<std::string> statuses;
    ASSERT_TRUE(PumpUntil([&] {
        statuses.insert(StatusText(0).ToStdString());
        return PictureIsSolid(7, kRedWord);
    }));
    // No dialog came up (one would have failed the test), and the cut file was named.
    EXPECT_NE(std::find_if(statuses.begin(), statuses.end(),
                           [&](const std::string& status) {
                               return status.rfind(picture + " is a damaged PNG file!", 0) == 0;
                           }),
              statuses.end());
}

TEST_F(ExternalEditorTest, ASaveOfTheSameWordsAddsNoStep) {
    const std::string red = WritePng("red.png", SolidPng(kSizeOf7, kRed));
    UseEditor(Quoted(WriteEditor("sleep 0.5\ncp '" + red + "' \"$picture\"\nsleep 1\ncp '" + red +
                                 "' \"$picture\"")));
    const std::vector<uint8_t> before = FirmwareBytes();
    ASSERT_TRUE(Command(ID_EDIT_EXTERNALLY));

    ASSERT_TRUE(PumpUntil([this] {
        return StatusText(0) == "The external editor's picture 7 is unchanged";
    })) << StatusText(0);
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
    ASSERT_TRUE(Command(wxID_UNDO));
    EXPECT_EQ(FirmwareBytes(), before);
    EXPECT_FALSE(MenuEnabled(wxID_UNDO));
}

TEST_F(ExternalEditorTest, TheCommandRunsWithoutAShell) {
    // A shell would split the folder's name at the space and the semicolon, and read > as a
    // redirection.
    const std::string editor = WriteEditor("", "editor dir;1");
    UseEditor(Quoted(editor) + " \"a b;c\" '>out'");
    ASSERT_TRUE(Command(ID_EDIT_EXTERNALLY));

    const std::vector<std::string> arguments = EditorArguments();
    ASSERT_EQ(arguments.size(), 3u);
    EXPECT_EQ(arguments[0], "a b;c");
    EXPECT_EQ(arguments[1], ">out");
    EXPECT_EQ(fs::path(arguments[2]).filename(), "pic7.png");
}

TEST_F(ExternalEditorTest, AnEditorThatCannotStartIsShownAndLeavesNothing) {
    UseEditor(Quoted(PathFor("no such editor")));
    wxTEST_DIALOG(Command(ID_EDIT_EXTERNALLY), ExpectOops("Could not start the external editor."));
    EXPECT_TRUE(fs::is_empty(tempFolder));
}

TEST_F(ExternalEditorTest, ClosingWhileTheEditorRunsAsksAndLeavesThePictureToTheEditor) {
    UseEditor(LingeringEditor());
    const fs::path picture = EditPicture();
    const wxString question =
        "Picture 7 is still open in the external editor. Close Tessel anyway?";

    wxTEST_DIALOG(Command(ID_QUIT), ExpectEditorStillOpen(question, "Close &Anyway", wxID_CANCEL));
    EXPECT_FALSE(WindowClosed());
    EXPECT_TRUE(fs::exists(picture));
    // The edit's saves may still come back into the unsaved changes, so it is asked about first.
    EditPictureOnShow();
    wxTEST_DIALOG(Command(ID_QUIT), ExpectEditorStillOpen(question, "Close &Anyway", wxID_OK),
                  ExpectSaveQuestion("Save before exit?", wxID_CANCEL));
    EXPECT_FALSE(WindowClosed());
    wxTEST_DIALOG(Command(ID_QUIT), ExpectEditorStillOpen(question, "Close &Anyway", wxID_OK),
                  ExpectSaveQuestion("Save before exit?", wxID_NO));
    ASSERT_TRUE(WindowClosed());
    Adopt(nullptr);
    EXPECT_TRUE(fs::exists(picture)) << "removed under the editor";

    // A window started meanwhile leaves it to the editor too.
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    EXPECT_TRUE(fs::exists(picture));
    LetEditorsEnd();
    EXPECT_TRUE(PumpUntil([&] { return !fs::exists(picture.parent_path()); }))
        << "kept after the editor ended";
}

TEST_F(ExternalEditorTest, OpeningAnotherFirmwareWhileTheEditorRunsAsksFirst) {
    UseEditor(LingeringEditor());
    const fs::path picture = EditPicture();
    const std::string other = WriteFirmware("other.bin", StandardFirmware());
    const wxString question =
        "Picture 7 is still open in the external editor. Open another firmware anyway?";

    const size_t asked = fileQuestions.size();
    wxTEST_DIALOG(Command(ID_OPEN), ExpectEditorStillOpen(question, "Open &Anyway", wxID_CANCEL));
    EXPECT_EQ(fileQuestions.size(), asked) << "cancelled before the file was asked for";
    EXPECT_EQ(window->Document().Path(), firmwarePath);
    ASSERT_NE(window->Context().externalEditor, nullptr);

    wxTEST_DIALOG(Open(other), ExpectEditorStillOpen(question, "Open &Anyway", wxID_OK));
    EXPECT_EQ(window->Document().Path(), other);
    EXPECT_TRUE(fs::exists(picture)) << "removed under the editor";
    LetEditorsEnd();
    EXPECT_TRUE(PumpUntil([&] { return !fs::exists(picture.parent_path()); }))
        << "kept after the editor ended";
}

TEST_F(ExternalEditorTest, AnotherEditWhileTheEditorRunsAsksFirst) {
    UseEditor(LingeringEditor());
    const fs::path first = EditPicture();
    ShowPicture(12);
    const wxString question =
        "Picture 7 is still open in the external editor. Start another edit anyway?";

    wxTEST_DIALOG(Command(ID_EDIT_EXTERNALLY),
                  ExpectEditorStillOpen(question, "Edit &Anyway", wxID_CANCEL));
    ASSERT_NE(window->Context().externalEditor, nullptr);
    EXPECT_EQ(window->Context().externalEditor->Id(), 7u);

    fs::path second;
    wxTEST_DIALOG(second = EditPicture(), ExpectEditorStillOpen(question, "Edit &Anyway", wxID_OK));
    EXPECT_EQ(second.filename(), "pic12.png");
    EXPECT_TRUE(fs::exists(first)) << "removed under the editor";
    LetEditorsEnd();
    EXPECT_TRUE(PumpUntil([&] { return !fs::exists(first.parent_path()); }))
        << "kept after the editor ended";
    EXPECT_TRUE(fs::exists(second)) << "its edit goes on";
}

TEST_F(ExternalEditorTest, AStartRemovesTheFoldersLeftToEditorsThatHaveEnded) {
    const auto leave = [this](const std::string& name, std::optional<std::string> note) {
        const fs::path left = fs::path(tempFolder) / name;
        fs::create_directory(left);
        tessel::fixtures::WriteFile((left / "pic7.png").string(), SolidPng(kSizeOf7, kRed));
        if (note) {
            tessel::fixtures::WriteFile((left / ".tessel-left-to-editor").string(),
                                        std::vector<uint8_t>(note->begin(), note->end()));
        }
        return left;
    };
    const std::string ended = std::to_string(EndedProcess());
    const fs::path toAnEndedEditor = leave("tessel-edit-ended", ended);
    const fs::path toTheDesktopsProgram = leave("tessel-edit-desktop", "");
    const fs::path toARunningEditor = leave("tessel-edit-running", std::to_string(getpid()));
    const fs::path ofAWindowRunningNow = leave("tessel-edit-current", std::nullopt);
    const fs::path notAnEdit = leave("other-ended", ended);

    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    EXPECT_FALSE(fs::exists(toAnEndedEditor));
    EXPECT_FALSE(fs::exists(toTheDesktopsProgram));
    EXPECT_TRUE(fs::exists(toARunningEditor / "pic7.png"));
    EXPECT_TRUE(fs::exists(ofAWindowRunningNow / "pic7.png"));
    EXPECT_TRUE(fs::exists(notAnEdit / "pic7.png"));
}

class EditExternallyStateTest : public WindowTest {};

TEST_F(EditExternallyStateTest, NeedsAPictureOnShow) {
    EXPECT_FALSE(MenuEnabled(ID_EDIT_EXTERNALLY));
    Open(WriteFirmware("firmware.bin", StandardFirmware()));
    EXPECT_TRUE(MenuEnabled(ID_EDIT_EXTERNALLY));
}

}  // namespace
