// Edit, Edit in External Editor: the picture handed to a program through a private folder, each
// save of it loaded back as Load PNG loads a file, and the folder gone when the edit ends. The
// editor is a shell script the test writes; the window runs it as it would any program.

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

#include <sys/stat.h>

#include <wx/config.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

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

    Open(WriteFirmware("other.bin", StandardFirmware()));
    EXPECT_FALSE(fs::exists(picture.parent_path()));
    EXPECT_TRUE(fs::is_empty(tempFolder));
}

TEST_F(ExternalEditorTest, AnotherEditReplacesTheLastAndClosingTheWindowEndsIt) {
    UseEditor(Quoted(WriteEditor("")));
    const fs::path first = EditPicture();
    ShowPicture(12);
    const fs::path second = EditPicture();

    EXPECT_FALSE(fs::exists(first.parent_path()));
    EXPECT_EQ(second.filename(), "pic12.png");
    EXPECT_TRUE(fs::exists(second));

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

class EditExternallyStateTest : public WindowTest {};

TEST_F(EditExternallyStateTest, NeedsAPictureOnShow) {
    EXPECT_FALSE(MenuEnabled(ID_EDIT_EXTERNALLY));
    Open(WriteFirmware("firmware.bin", StandardFirmware()));
    EXPECT_TRUE(MenuEnabled(ID_EDIT_EXTERNALLY));
}

}  // namespace
