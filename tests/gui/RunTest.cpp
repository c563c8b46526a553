// While a run over many files is going on (Load All PNGs, Export All PNGs): the window keeps its
// commands out, yet its close button still reaches it, and closing waits for the run to end.

#include <filesystem>
#include <vector>

#include "tests/gui/GuiTestSupport.h"

namespace {

using tessel::fixtures::PictureSpec;

// Enough pictures for the desktop's progress dialog to show.
constexpr uint32_t kManyPictures = 30;

class RunTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        std::vector<PictureSpec> pictures;
        for (uint32_t id = 1; id <= kManyPictures; ++id) {
            pictures.emplace_back(id, 2, 2);
        }
        OpenPictures(pictures);
    }

    void ExportAll() {
        AnswerNextFolderQuestion(PathFor("theme"));
        Command(ID_EXPORT_ALL_PNGS);
    }
};

TEST_F(RunTest, TheCloseButtonReachesTheWindowDuringARunAndClosesItOnceTheRunHasEnded) {
    bool enabledDuringTheRun = false;
    DuringRuns(
        [&] {
            // GTK drops a click on the close button of a window that is not enabled.
            enabledDuringTheRun = window->IsEnabled();
            window->Close(false);
        },
        true);
    ExportAll();

    EXPECT_TRUE(enabledDuringTheRun);
    EXPECT_EQ(StatusText(0), "Cancelled after exporting 1 picture");
    EXPECT_FALSE(WindowClosed()) << "closed while the run's command was still going";
    wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(WindowClosed());
}

TEST_F(RunTest, NoCommandCanBeChosenDuringARun) {
    const int commands[] = {ID_SAVE,         ID_SAVE_AS,         ID_OPEN,
                            ID_COMPARE_WITH, ID_LOAD_PNG,        ID_LOAD_ALL_PNGS,
                            ID_EXPORT_PNG,   ID_EXPORT_ALL_PNGS, ID_QUIT,
                            ID_ABOUT,        ID_ZOOM_IN,         ID_ZOOM_TO_FIT,
                            ID_ALL_FORMATS,  ID_DITHER_FIRST,    ID_EDIT_EXTERNALLY,
                            wxID_FILE1,      ID_APPLY_THEME,     ID_LOAD_SHEET,
                            ID_EXPORT_SHEET};
    std::vector<int> enabledDuringTheRun;
    DuringRuns([&] {
        for (const int command : commands) {
            if (MenuEnabled(command)) {
                enabledDuringTheRun.push_back(command);
            }
        }
    });
    ExportAll();

    EXPECT_EQ(enabledDuringTheRun, std::vector<int>{});
    for (const int command : commands) {
        EXPECT_TRUE(MenuEnabled(command)) << "command " << command << " after the run";
    }
}

}  // namespace
