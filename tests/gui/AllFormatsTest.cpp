// View, All Picture Formats: the RGB565 pictures of the table listed, shown, replaced, undone and
// exported beside the ARGB4444 ones; off, the window lists what it always listed.

#include <filesystem>

#include <wx/menu.h>

#include "app/Messages.h"
#include "app/PictureBrowser.h"
#include "tests/gui/StandardFirmwareTest.h"

namespace {

constexpr uint32_t kRgb565Id = 41;
constexpr PictureSize kSizeOf41{20, 20};

class AllFormatsTest : public StandardFirmwareTest {
protected:
    std::vector<wxString> Listed() const {
        std::vector<wxString> ids;
        for (unsigned item = 0; item < window->Chooser()->GetCount(); ++item) {
            ids.push_back(window->Chooser()->GetString(item));
        }
        return ids;
    }
};

TEST_F(AllFormatsTest, ListsTheRgb565RowsInTableOrderAndKeepsThePictureOnShow) {
    ShowPicture(12);
    EXPECT_EQ(Listed(), (std::vector<wxString>{"7", "3", "12", "3"}));
    ToggleCheck(ID_ALL_FORMATS);
    EXPECT_EQ(Listed(), (std::vector<wxString>{"7", "3", "12", "41", "3"}));
    EXPECT_EQ(window->Browser()->GetItemCount(), 5u);
    EXPECT_EQ(StatusText(0), "Listing 5 pictures of all formats");
    EXPECT_EQ(window->CurrentId(), 12u);

    ShowPicture(kRgb565Id);
    EXPECT_EQ(window->WidthField()->GetValue(), "20");
    EXPECT_EQ(StatusText(1), wxString::FromUTF8("Picture 41, 20 \u00D7 20, RGB565, row 4 of 5"));

    ToggleCheck(ID_ALL_FORMATS);
    EXPECT_EQ(Listed(), (std::vector<wxString>{"7", "3", "12", "3"}));
    // Picture 41 is no longer listed: the first picture is shown instead.
    EXPECT_EQ(window->CurrentId(), 7u);
    Adopt(nullptr);
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    EXPECT_FALSE(MenuChecked(ID_ALL_FORMATS));
}

TEST_F(AllFormatsTest, AnRgb565PictureIsReplacedOpaqueSaysSoOnceAndUndoes) {
    ToggleCheck(ID_ALL_FORMATS);
    ShowPicture(kRgb565Id);
    const std::vector<uint8_t> opened = FirmwareBytes();
    // Half-transparent red: the colours are kept, the alpha cannot be.
    const std::string path = WritePng("translucent.png", SolidPng(kSizeOf41, {255, 0, 0, 128}));
    LoadPng(path);
    EXPECT_TRUE(PictureIsSolid(kRgb565Id, 0xF800));
    EXPECT_EQ(PreviewCentre(), wxColour(255, 0, 0));
    EXPECT_EQ(StatusText(0), AlphaNotStored("translucent.png", kRgb565Id));
    ExpectMarked();
    Command(wxID_UNDO);
    EXPECT_EQ(FirmwareBytes(), opened);
    ExpectUnmarked();
}

TEST_F(AllFormatsTest, WithTheOptionOffAnRgb565PictureIsRefusedAsBefore) {
    const std::string path = WritePng("pic41.png", SolidPng(kSizeOf41, kRed));
    wxTEST_DIALOG(
        {
            AnswerNextFolderQuestion(pngFolder);
            Command(ID_LOAD_ALL_PNGS);
        },
        ExpectRunStopped(path + " is trying to overwrite a non-semitransparent image!"));
    EXPECT_FALSE(PictureIsSolid(kRgb565Id, 0xF800));
}

TEST_F(AllFormatsTest, ExportAllWritesTheRgb565PicturesTooAndLoadAllReadsThemBack) {
    ToggleCheck(ID_ALL_FORMATS);
    AnswerNextFolderQuestion(PathFor("theme"));
    Command(ID_EXPORT_ALL_PNGS);
    EXPECT_EQ(StatusText(0), "Exported 4 pictures to theme/");
    EXPECT_TRUE(std::filesystem::exists(PathFor("theme/pic41.png")));
    // Any refusal would fail the test as an unexpected message.
    AnswerNextFolderQuestion(PathFor("theme"));
    Command(ID_LOAD_ALL_PNGS);
    EXPECT_EQ(StatusText(0), "Loaded 4 pictures");
}

}  // namespace
