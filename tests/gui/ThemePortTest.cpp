// File, Load All PNGs Made for Another Firmware: a theme made for the standard firmware, loaded
// into a newer one whose pictures 7 and 12 are now 70 and 120.

#include <wx/menu.h>

#include "tests/gui/StandardFirmwareTest.h"

namespace {

class ThemePortTest : public StandardFirmwareTest {
protected:
    void SetUp() override {
        StandardFirmwareTest::SetUp();
        // Pictures of content of their own, which the match finds whatever their IDs.
        tessel::fixtures::FirmwareSpec original;
        original.pictures = {Picture(7, kSizeOf7.width, kSizeOf7.height, Opaque),
                             Picture(12, kSizeOf12.width, kSizeOf12.height, Opaque),
                             Picture(3, kSizeOf3.width, kSizeOf3.height, Opaque)};
        original.correctChecksums = true;
        originalPath =
            WriteFirmware("original.bin", tessel::fixtures::BuildFirmware(original).bytes);
        // The copy keeps sizes and pixels equal, so only the two IDs changed below differ; picture
        // 3 keeps its ID and gets no PNG.
        tessel::fixtures::FirmwareSpec newer = original;
        newer.pictures[0].id = 70;
        newer.pictures[1].id = 120;
        Open(WriteFirmware("newer.bin", tessel::fixtures::BuildFirmware(newer).bytes));
        WritePng("pic7.png", SolidPng(kSizeOf7, kRed));
        WritePng("pic12.png", SolidPng(kSizeOf12, kGreen));
        // Neither firmware has a picture 99, so this file must be skipped even though its size is
        // that of picture 7.
        stray = WritePng("pic99.png", SolidPng(kSizeOf7, kBlue));
    }

    void LoadTheme(int answer) {
        AnswerNextFolderQuestion(pngFolder);
        AnswerNextFileQuestion(originalPath);
        // Listed once, before anything changes: Load then has nothing new to say of it.
        wxTEST_DIALOG(
            Command(ID_LOAD_ALL_MADE_FOR),
            ExpectMessage("Placed 2 of 3 files: 2 exact, 0 similar. 1 file cannot be placed.",
                          "Load All PNGs Made for Another Firmware", wxYES_NO, answer)
                .WithDetail(stray + " names no picture of original.bin! (not in original)")
                .WithLabels("&Load", "&Cancel", "gtk-cancel"));
    }

    std::string originalPath;
    std::string stray;
};

TEST_F(ThemePortTest, EachFileGoesWhereItsPictureWentAsOneStep) {
    LoadTheme(wxID_YES);
    EXPECT_EQ(fileQuestions.back().message, "Select the firmware the PNGs were made for:");
    EXPECT_TRUE(PictureIsSolid(70, kRedWord));
    EXPECT_TRUE(PictureIsSolid(120, kGreenWord));
    EXPECT_EQ(StatusText(0), "Loaded 2 pictures, skipped 1 file");
    EXPECT_EQ(window->GetMenuBar()->GetLabel(wxID_UNDO),
              "&Undo Load All PNGs Made for Another Firmware (2 pictures)\tCtrl+Z");
    Command(wxID_UNDO);
    EXPECT_FALSE(PictureIsSolid(70, kRedWord));
    EXPECT_FALSE(PictureIsSolid(120, kGreenWord));
    EXPECT_FALSE(window->Document().IsModified());
}

TEST_F(ThemePortTest, CancellingAtTheMatchChangesNothing) {
    LoadTheme(wxID_NO);
    EXPECT_FALSE(window->Document().IsModified());
    EXPECT_FALSE(MenuEnabled(wxID_UNDO));
    EXPECT_FALSE(PictureIsSolid(70, kRedWord));
}

}  // namespace
