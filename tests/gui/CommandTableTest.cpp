// The window is made from its table of commands, and its parts follow the document by
// themselves: a row added to the table is a working menu item, and a change made to the document
// shows in the title, the browser and the status bar with no call from whoever made it.

#include <wx/menu.h>

#include "app/CommandTable.h"
#include "app/FirmwareDocument.h"
#include "app/PictureBrowser.h"
#include "app/PictureList.h"
#include "app/StatusBar.h"
#include "tests/gui/StandardFirmwareTest.h"

namespace {

constexpr int kSayPictureId = 900;

// The window's own table with one more menu at its end, whose command needs a picture on show
// and says which one it is.
CommandTable TableWithSayPicture() {
    CommandTable table = WindowCommands();
    table.push_back({MenuLine::Kind::kMenu, "&Tools", "", {}});
    WindowCommand say;
    say.id = kSayPictureId;
    say.label = "Say &Picture\tCtrl+Alt+P";
    say.help = "Say which picture is on show.";
    say.enabled = [](const CommandContext& context, int) {
        return context.state.Pictures().PictureOnShow() != nullptr;
    };
    say.run = [](CommandContext& context, int) {
        context.state.Report(wxString::Format("Picture %u", context.state.Pictures().IdOnShow()));
    };
    table.push_back({MenuLine::Kind::kCommand, "", "", say});
    return table;
}

class CommandTableTest : public WindowTest {};

TEST_F(CommandTableTest, ARowAddedToTheTableIsAMenuItemGreyedByItsRuleThatRunsThroughTheWiring) {
    const CommandTable table = TableWithSayPicture();
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize, table));

    wxMenuBar* bar = window->GetMenuBar();
    ASSERT_EQ(bar->FindMenu("Tools"), static_cast<int>(bar->GetMenuCount()) - 1);
    wxMenuItem* item = bar->FindItem(kSayPictureId);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabel(), "Say &Picture\tCtrl+Alt+P");
    EXPECT_EQ(item->GetHelp(), "Say which picture is on show.");
    // The window's own commands are all still there.
    EXPECT_NE(bar->FindItem(ID_LOAD_PNG), nullptr);

    EXPECT_FALSE(MenuEnabled(kSayPictureId));
    EXPECT_FALSE(Command(kSayPictureId));
    EXPECT_EQ(StatusText(0), "");

    OpenPictures({tessel::fixtures::PictureSpec(7, 2, 2), tessel::fixtures::PictureSpec(12, 3, 3)});
    ShowPicture(12);
    EXPECT_TRUE(MenuEnabled(kSayPictureId));
    EXPECT_TRUE(Command(kSayPictureId));
    EXPECT_EQ(StatusText(0), "Picture 12");
}

class ObservedDocumentTest : public StandardFirmwareTest {};

TEST_F(ObservedDocumentTest, AChangeMadeToTheDocumentAloneRefreshesTheTitleBrowserAndStatusBar) {
    ShowPicture(3);  // picture 7, entry 0, is drawn unselected from now on
    const wxString title = window->GetTitle();
    const wxImage before = window->Browser()->Render();
    ASSERT_EQ(title.Find(texts::kUnsavedMark), wxNOT_FOUND);

    // Straight to the document, as no command of the window: nothing but its observers can
    // tell the parts.
    FirmwareDocument& document = window->Context().state.Document();
    PictureEdit edit;
    ASSERT_TRUE(document.ImportPng(WritePng("red.png", SolidPng(kSizeOf7, kRed)), 7,
                                   tessel::PictureFormats::kArgb4444Only, edit));
    document.Commit(std::move(edit), "Paint");

    EXPECT_EQ(window->GetTitle(), firmwarePath + texts::kUnsavedMark + texts::kTitleSuffix);
    EXPECT_FALSE(
        SameImage(BrowserEntryText(window->Browser()->Render(), 0), BrowserEntryText(before, 0)))
        << "the browser does not mark picture 7";
    EXPECT_EQ(StatusText(3), "1 picture changed");

    ASSERT_TRUE(document.Undo());
    EXPECT_EQ(window->GetTitle(), title);
    EXPECT_TRUE(
        SameImage(BrowserEntryText(window->Browser()->Render(), 0), BrowserEntryText(before, 0)));
}

}  // namespace
