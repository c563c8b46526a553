// The window's commands run on a context with no frame at all, as the table runs them: what they
// leave in the window's state and what they tell its observers, and the settings the window
// writes back. No display is needed: nothing here makes a window.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/config.h>
#include <wx/fileconf.h>
#include <wx/init.h>
#include <wx/memconf.h>

#include "app/CommandContext.h"
#include "app/CommandTable.h"
#include "app/CommandWiring.h"
#include "app/FileCommands.h"
#include "app/Settings.h"
#include "app/WindowSettings.h"
#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/PngWriter.h"

namespace {

namespace fs = std::filesystem;
using tessel::fixtures::PictureSpec;

// Runs commands from the window's table against a bare CommandContext whose outside contacts are
// replaced by recorders. Path questions take prepared answers from a queue, message boxes are
// stored and answered with a fixed button, and requests to close are only counted. A test writes
// its input into a temporary folder, runs commands by ID, then reads the document, the picture
// list, the last report and the log of changes told to observers. The last test goes past the
// commands and follows the settings through a real file instead.
std::string ReadText(const fs::path& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Replaces what the file held. The temporary stream closes at the end of the statement, so the
// text can be read back at once; the parent folder must already exist.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path) << text;
}

// The width is widened to size_t before the multiplication, so the pixel count is not worked out
// in 32 bits.
std::vector<uint8_t> SolidRedPng(uint32_t width, uint32_t height) {
    return tessel::fixtures::EncodeRgbaPng(
        width, height,
        std::vector<std::array<uint8_t, 4>>(size_t{width} * height, {255, 0, 0, 255}));
}

// A settings file of the test's own, in memory, for as long as it lives.
struct SettingsInMemory {
    // Set returns the configuration it replaces, and the caller owns that one, hence the delete.
    // The destructor does the same with null, which frees whichever configuration is current by
    // then.
    SettingsInMemory() { delete wxConfigBase::Set(new wxMemoryConfig); }
    ~SettingsInMemory() { delete wxConfigBase::Set(nullptr); }
};

// A run's progress that calls `each` after every file, as the desktop's dialog is told.
class ProgressCalls : public RunProgress {
public:
    explicit ProgressCalls(std::function<void(size_t done)> each) : m_each(std::move(each)) {}
    // Returns true on each call, so a run that ends early in these tests was stopped by something
    // other than its progress.
    bool Update(size_t done, size_t) override {
        m_each(done);
        return true;
    }

private:
    std::function<void(size_t)> m_each;
};

// Every change the state tells, in order.
class ChangeLog : public StateObserver {
public:
    void StateChanged(StateChanges changes) override { told.push_back(changes); }
    std::vector<StateChanges> told;
};

class CommandContextTest : public ::testing::Test {
protected:
    // The callbacks hold `this` and touch the other members only when a command calls them. Every
    // box is answered with `answer`, which is OK unless a test sets it.
    CommandContextTest()
        : context(Questions(), [this](const BoxMessage& box) {
              shown.push_back(box);
              return answer;
          }) {}

    static void SetUpTestSuite() { ASSERT_TRUE(wxInitialize()); }
    static void TearDownTestSuite() { wxUninitialize(); }

    void SetUp() override {
        // mkdtemp writes the name it made over the X's, so this must be an array that can be
        // changed and not a pointer to a literal.
        char pattern[] = "/tmp/tessel-context-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        context.guard.SetCloseWindow([this] { ++closes; });
        context.state.AddObserver(log);
        // Whatever was told during set-up is dropped, so a test's log starts with its own first
        // command.
        log.told.clear();
    }

    void TearDown() override { fs::remove_all(folder); }

    // Files and folders draw on the same queue, so a test lists its answers in the order the
    // questions come, whatever their kind.
    PathQuestions Questions() {
        PathQuestions questions;
        questions.chooseFile = [this](const wxString&, const wxString&, const wxString&,
                                      const wxString&, int) { return Next(); };
        questions.chooseFolder = [this](const wxString&, const wxString&, long) { return Next(); };
        return questions;
    }

    // An unexpected question fails the test and gets an empty path, which stands for a cancelled
    // one. Together with the check in Run that no answer is left over, this makes the number of
    // questions exact.
    wxString Next() {
        if (answers.empty()) {
            ADD_FAILURE() << "a question nobody prepared for";
            return wxString();
        }
        const wxString path = wxString::FromUTF8(answers.front());
        answers.erase(answers.begin());
        return path;
    }

    // Runs the table's command `id` as its menu item would, the path questions answered with
    // `paths` in turn.
    void Run(int id, std::vector<std::string> paths = {}) {
        answers = std::move(paths);
        ASSERT_TRUE(RunCommand(WindowCommands(), context, id)) << "no command " << id;
        EXPECT_TRUE(answers.empty()) << "command " << id << " asked fewer questions";
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = folder + "/" + name;
        tessel::fixtures::WriteFile(path, bytes);
        return path;
    }

    // Pictures 7 (11 x 7), 3 (100 x 50) and 12 (176 x 132) in that row order, then 41 of another
    // format and 3 again.
    std::string WriteFirmware() {
        tessel::fixtures::FirmwareSpec spec;
        spec.pictures = {PictureSpec(7, 11, 7), PictureSpec(3, 100, 50), PictureSpec(12, 176, 132),
                         PictureSpec(41, 20, 20, 0x565), PictureSpec(3, 100, 50)};
        spec.correctChecksums = true;
        return Write("firmware.bin", tessel::fixtures::BuildFirmware(spec).bytes);
    }

    const FirmwareDocument& Document() const { return context.state.Document(); }
    const PictureList& Pictures() const { return context.state.Pictures(); }

    std::string folder;
    std::vector<std::string> answers;
    std::vector<BoxMessage> shown;
    int answer = wxID_OK;
    int closes = 0;
    // Declared before the context, as are the settings, because members are destroyed in reverse
    // order: the observer and the configuration both outlive the context that uses them.
    ChangeLog log;
    SettingsInMemory settings;
    CommandContext context;
};

TEST_F(CommandContextTest, OpenLoadUndoAndSaveLeaveTheStateAsTheWindowShowsIt) {
    const std::string firmware = WriteFirmware();
    Run(ID_OPEN, {firmware});
    ASSERT_TRUE(Document().HasFirmware());
    EXPECT_EQ(Document().Path(), firmware);
    EXPECT_EQ(Document().Title(), firmware + " - Tessel v2.0");
    // Four of the five rows: picture 41 has another format and is listed only once all formats are
    // asked for.
    ASSERT_EQ(Pictures().Count(), 4u);
    EXPECT_EQ(Pictures().IdOnShow(), 7u);
    EXPECT_EQ(context.state.LastReport(), "Opened firmware.bin, 4 pictures");
    EXPECT_EQ(context.recentFiles.Path(0), firmware);

    // Load PNG writes to the picture on show, so row 12's picture is chosen first, and the PNG has
    // its exact size.
    context.state.Pictures().ShowRow(*Pictures().RowOf(12));
    Run(ID_LOAD_PNG, {Write("red.png", SolidRedPng(176, 132))});
    EXPECT_TRUE(Document().IsModified());
    EXPECT_TRUE(Pictures().IsMarked(12));
    EXPECT_EQ(Document().Title(), firmware + "* - Tessel v2.0");
    EXPECT_EQ(context.state.LastReport(), "Loaded red.png into picture 12");

    Run(wxID_UNDO);
    EXPECT_FALSE(Document().IsModified());
    EXPECT_EQ(context.state.LastReport(), "Undid Load PNG");
    Run(wxID_REDO);
    EXPECT_TRUE(Document().IsModified());

    Run(ID_SAVE);
    EXPECT_FALSE(Document().IsModified());
    EXPECT_FALSE(Pictures().IsMarked(12));
    EXPECT_EQ(context.state.LastReport(), "Saved firmware.bin");
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(shown.empty()) << "a message box: " << shown.front().message.ToStdString();
}

TEST_F(CommandContextTest, EachChangeTellsTheObserversWhatItTouchedOnce) {
    Run(ID_OPEN, {WriteFirmware()});
    ASSERT_EQ(log.told.size(), 2u) << "the open, then its report";
    // The changes are bits of one value, so an open that touches several parts is still told in a
    // single call.
    EXPECT_TRUE(log.told[0] & kFirmwareOpened);
    EXPECT_TRUE(log.told[0] & kListChanged);
    EXPECT_TRUE(log.told[0] & kShownChanged);
    EXPECT_EQ(log.told[1], kReported);

    const struct {
        int command;
        StateChanges told;
    } views[] = {
        {ID_ZOOM_IN, kZoomChanged},
        {ID_CHECKERBOARD, kBackgroundChanged},
        {ID_SHOW_BROWSER, kBrowserChanged},
        {ID_SHOW_COMPARED, kComparedShownChanged},
    };
    for (const auto& view : views) {
        log.told.clear();
        Run(view.command);
        // Comparing the whole log checks two things at once: the command told exactly one change,
        // and that change had no other bit set.
        EXPECT_EQ(log.told, std::vector<StateChanges>{view.told}) << "command " << view.command;
    }
    log.told.clear();
    context.state.Pictures().ShowRow(2);
    EXPECT_EQ(log.told, std::vector<StateChanges>{kShownChanged});
    // A choice that changes nothing tells nothing.
    log.told.clear();
    context.state.Choose(context.state.Choices());
    EXPECT_TRUE(log.told.empty());
}

TEST_F(CommandContextTest, TheViewChoicesAreTheStatesOwn) {
    Run(ID_OPEN, {WriteFirmware()});
    // Picture 7 is 11 x 7: a zoom by steps from actual size, then fitted into the preview's area.
    Run(ID_ZOOM_IN);
    Run(ID_ZOOM_IN);
    // Two steps up from 1:1, by way of 2:1.
    EXPECT_EQ(context.state.ShownScale(), (Scale{3, 1}));
    context.state.SetPreviewArea(wxSize(640, 400));
    Run(ID_ZOOM_TO_FIT);
    EXPECT_TRUE(context.state.Choices().zoom.fit);
    // The largest whole scale that fits both ways: 640 / 11 gives 58 and 400 / 7 gives 57, so the
    // height decides.
    EXPECT_EQ(context.state.ShownScale(), (Scale{57, 1}));
    // A step goes on from the fitted scale and ends fitting.
    Run(ID_ZOOM_OUT);
    EXPECT_FALSE(context.state.Choices().zoom.fit);
    // The step goes to the next fixed scale below 57, which is 8, and not to 56.
    EXPECT_EQ(context.state.ShownScale(), (Scale{8, 1}));
    Run(ID_ACTUAL_SIZE);
    EXPECT_EQ(context.state.ShownScale(), Scale{});

    Run(ID_ALL_FORMATS);
    EXPECT_EQ(Pictures().Formats(), tessel::PictureFormats::kAll);
    EXPECT_EQ(Pictures().Count(), 5u);
    Run(ID_DITHER_FIRST + 2);
    EXPECT_EQ(context.state.Choices().dither, tessel::kDitherModes[2]);
    // Another firmware opens at actual size.
    Run(ID_ZOOM_IN);
    // The zoom in just before makes the scale differ from the default, so that the reset can be
    // seen even though the same file is opened again.
    Run(ID_OPEN, {Document().Path().ToStdString()});
    EXPECT_EQ(context.state.Choices().zoom.chosen, Scale{});
}

TEST_F(CommandContextTest, ARefusedFirmwareIsSaidThroughTheMessageSeamAndChangesNothing) {
    const std::string firmware = WriteFirmware();
    Run(ID_OPEN, {firmware});
    const std::string refused = Write("short.bin", std::vector<uint8_t>(0x4400, 0x55));
    Run(ID_OPEN, {refused});
    // ASSERT rather than EXPECT, because the lines below index the first box.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].message, "Invalid firmware! File doesn't meet minimum length requirements!");
    EXPECT_EQ(shown[0].caption, "Oops!");
    EXPECT_EQ(shown[0].style, wxOK | wxCENTRE | wxICON_ERROR);
    EXPECT_EQ(shown[0].detail, refused);
    EXPECT_EQ(Document().Path(), firmware);
    EXPECT_EQ(Pictures().Count(), 4u);
}

// First quits with nothing open, then asks to close in the middle of a run over two files. The
// close is refused at that moment, the run stops after the first file, and the close is asked for
// again once the run has ended.
TEST_F(CommandContextTest, QuitAsksTheWindowToCloseAndARunPutsTheCloseOff) {
    Run(ID_QUIT);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(ReadyToClose(context, true)) << "nothing is unsaved";

    Run(ID_OPEN, {WriteFirmware()});
    fs::create_directory(folder + "/pngs");
    Write("pngs/pic7.png", SolidRedPng(11, 7));
    Write("pngs/pic12.png", SolidRedPng(176, 132));
    bool closeWaited = false;
    context.guard.SetRunProgress([&](const wxString&) {
        return std::make_unique<ProgressCalls>([&](size_t done) {
            // The close button once the first file is in: refused for now, and the run told to
            // stop.
            if (done == 1) {
                // True only if the close was refused and the count still stood at the one from
                // Quit.
                closeWaited = !ReadyToClose(context, true) && closes == 1;
            }
        });
    });
    Run(ID_LOAD_ALL_PNGS, {folder + "/pngs"});
    EXPECT_TRUE(closeWaited);
    EXPECT_EQ(context.state.LastReport(), "Cancelled after loading 1 picture");
    // The picture loaded before the stop is kept, as a step that can be undone.
    EXPECT_EQ(Document().StepToUndo(), "Load All PNGs (1 picture)");
    EXPECT_EQ(closes, 1) << "closed before the run had ended";
    // The put-off close waits as a pending event, and no event loop runs here, so the test has to
    // deliver it by hand.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(closes, 2);
}

// The settings file as the window leaves it: what it changed is written, and what the user wrote
// by hand meanwhile stays, a key the window read but did not change included.
TEST_F(CommandContextTest, OnlyTheSettingsTheWindowChangedAreWrittenBack) {
    const fs::path home = folder + "/config";
    const char* before = std::getenv("XDG_CONFIG_HOME");
    // Copied, because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = before != nullptr ? before : "";
    // Must come before UseSettingsFile, so that the settings are looked for in the test's folder
    // and not in the user's own.
    setenv("XDG_CONFIG_HOME", home.c_str(), 1);
    const fs::path file = home / "tessel" / "tessel.conf";
    fs::create_directories(file.parent_path());
    WriteText(file, "[View]\nZoomToFit=1\n[Window]\nX=10\n");
    UseSettingsFile();

    WindowState state;
    LoadWindowSettings(state);
    EXPECT_TRUE(state.Choices().zoom.fit);
    WindowChoices choices = state.Choices();
    // The only choice changed. ZoomToFit was read as 1 and is left alone, so saving must not put
    // that 1 back over the 0 written by hand below.
    choices.checkerboard = true;
    state.Choose(choices);
    // By hand, while the window runs.
    WriteText(file, "[View]\nZoomToFit=0\n[Window]\nX=20\n[Editor]\nCommand=gimp\n");
    SaveWindowSettings(state);
    SaveSettings();
    // The environment is put back before the checks, and nothing above can return early and skip
    // it.
    if (before != nullptr) {
        setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }

    // A fresh object reads the file from disk, not the values the running settings hold in memory.
    wxFileConfig written(wxEmptyString, wxEmptyString, wxString(file.string()), wxEmptyString,
                         wxCONFIG_USE_LOCAL_FILE);
    // The defaults passed here and in the next reads differ from the values expected, so a missing
    // key fails the check too.
    EXPECT_TRUE(written.ReadBool("View/Checkerboard", false)) << ReadText(file);
    EXPECT_FALSE(written.ReadBool("View/ZoomToFit", true)) << ReadText(file);
    EXPECT_EQ(written.ReadLong("Window/X", 0), 20) << ReadText(file);
    EXPECT_EQ(written.Read("Editor/Command", wxString()), "gimp") << ReadText(file);
    EXPECT_FALSE(written.HasEntry("View/PictureBrowser")) << "an unchanged default was written";
}

}  // namespace
