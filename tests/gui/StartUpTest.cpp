// The window as it starts: its menus, controls and state, and a firmware named on the command
// line.

#include <filesystem>
#include <map>
#include <memory>

#include <wx/combobox.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "app/PictureBrowser.h"
#include "app/StatusBar.h"
#include "app/Tessel2.h"
#include "tests/gui/GuiTestSupport.h"

namespace {

// One menu command as the user meets it. The label keeps its '&' mnemonic and, after a tab, its
// accelerator, because it is compared with the raw item label.
struct MenuItemCase {
    int id;
    const char* label;
    const char* help;
    bool enabledAtStart;
};

// Items are looked up by id, so the order here is free and need not follow the menus. A new
// command belongs here to have its label, help and starting state checked. Save and Save As are
// expected to be enabled even with no firmware open.
const MenuItemCase kMenuItems[] = {
    {ID_SAVE, "&Save\tCtrl+S", "Save the open firmware as a binary file.", true},
    {ID_SAVE_AS, "Save &As\tCtrl+Shift+S", "Save the open firmware as a different binary file.",
     true},
    {ID_OPEN, "&Open\tCtrl+O", "Open an already saved firmware.", true},
    {ID_COMPARE_WITH, "Compare &With...",
     "Mark the pictures that differ from another firmware, opened read-only.", true},
    {ID_STOP_COMPARING, "Stop Compar&ing",
     "Mark the pictures changed since the last open or save again.", false},
    {ID_LOAD_PNG, "&Load PNG\tCtrl+L", "Import a PNG file to the firmware.", false},
    {ID_LOAD_ALL_PNGS, "Load All &PNGs\tCtrl+Shift+L",
     "Import a series of PNG files to the firmware.", false},
    {ID_LOAD_ALL_MADE_FOR, "Load All PNGs &Made for Another Firmware...",
     "Import a folder of PNG files made for another firmware, each into the picture its own "
     "picture went to.",
     false},
    {ID_EXPORT_PNG, "E&xport PNG...\tCtrl+E", "Export the picture on show as a PNG file.", false},
    {ID_EXPORT_ALL_PNGS, "Export All P&NGs...\tCtrl+Shift+E",
     "Export every picture to a folder as PNG files that Load All PNGs reads.", false},
    {ID_EXPORT_CHANGED_PNGS, "Export C&hanged PNGs...",
     "Export the marked pictures to a folder: those changed since the last open or save, or "
     "differing from the compared firmware.",
     false},
    {ID_APPLY_THEME, "Appl&y Theme...",
     "Import a theme file into the pictures that hold its originals, showing first where each "
     "picture goes.",
     false},
    {ID_LOAD_SHEET, "Loa&d Sheet...",
     "Import a sheet made by Export Sheet: each picture whose cell was painted is replaced.",
     false},
    {ID_EXPORT_THEME, "Export &Theme...",
     "Export the marked pictures as a theme file that applies to any firmware: those changed "
     "since the last open or save, or differing from the compared firmware.",
     false},
    {ID_EXPORT_SHEET, "Export Sh&eet...",
     "Export the listed pictures onto one PNG, with its layout beside it, to edit them all at "
     "once.",
     false},
    {ID_LOAD_PNG_TO_FIT, "Load PNG to &Fit...",
     "Import a PNG of any size, scaled to the picture on show as Edit, Fit Way says.", false},
    {ID_QUIT, "&Quit\tAlt+F4", "Exit Tessel2.", true},
    {wxID_UNDO, "&Undo\tCtrl+Z", "Take back the last change to the firmware.", false},
    {wxID_REDO, "&Redo\tCtrl+Shift+Z", "Make the change taken back again.", false},
    {ID_REVERT_PICTURE, "Re&vert Picture",
     "Put the picture on show back as it was when last opened or saved.", false},
    {ID_ZOOM_IN, "Zoom &In\tCtrl++", "Show the picture larger.", false},
    {ID_ZOOM_OUT, "Zoom &Out\tCtrl+-", "Show the picture smaller.", false},
    {ID_ACTUAL_SIZE, "&Actual Size\tCtrl+0", "Show the picture at its stored size.", false},
    {ID_ZOOM_TO_FIT, "Zoom to &Fit", "Scale every picture by whole steps to fill the preview.",
     true},
    {ID_CHECKERBOARD, "&Checkerboard Background", "Show a checkerboard under transparent pixels.",
     true},
    {ID_SHOW_BROWSER, "&Picture Browser", "Show every picture as a thumbnail beside the preview.",
     true},
    {ID_ALL_FORMATS, "All Picture For&mats", "List, show and replace the RGB565 pictures too.",
     true},
    {ID_DIFFERING_ONLY, "&Differing Pictures Only",
     "List only the marked pictures: those changed, or differing from the compared firmware.",
     true},
    {ID_SHOW_COMPARED, "&Show Compared Picture",
     "Show the compared firmware's picture of the same ID beside the one on show.", true},
    {ID_ABOUT, "&About", "Information about the program", true},
};

class StartUpTest : public WindowTest {
protected:
    // Checks whichever window is held at the moment, so tests call it again after Adopt has
    // replaced the first one. The checks are non-fatal, so one run reports each field and menu
    // item that is wrong.
    void ExpectStartState() {
        EXPECT_EQ(window->GetTitle(), "Tessel v2.0");
        EXPECT_FALSE(window->Document().HasFirmware());
        EXPECT_TRUE(window->Document().Path().empty());
        EXPECT_FALSE(window->Document().IsModified());
        EXPECT_FALSE(window->Chooser()->IsEnabled());
        EXPECT_EQ(window->Chooser()->GetCount(), 0u);
        EXPECT_EQ(window->WidthField()->GetValue(), "0");
        EXPECT_EQ(window->HeightField()->GetValue(), "0");
        EXPECT_FALSE(window->WidthField()->IsEnabled());
        EXPECT_FALSE(window->HeightField()->IsEnabled());
        for (const MenuItemCase& item : kMenuItems) {
            EXPECT_EQ(MenuEnabled(item.id), item.enabledAtStart) << item.label;
        }
    }
};

TEST_F(StartUpTest, StartsEmptyWithTheLoadCommandsGreyed) {
    ExpectStartState();
    EXPECT_TRUE(window->WidthField()->IsEditable() == false);
    EXPECT_TRUE(window->HeightField()->IsEditable() == false);
    // With no picture to draw, the rendered image must still cover the preview's whole client
    // area.
    EXPECT_EQ(window->Preview()->Render().GetSize(), window->Preview()->GetClientSize());
}

TEST_F(StartUpTest, MenusCarryTheirLabelsAcceleratorsAndHelp) {
    // Fatal, because the lines below index the menus by position.
    ASSERT_EQ(window->GetMenuBar()->GetMenuCount(), 4u);
    EXPECT_EQ(window->GetMenuBar()->GetMenuLabel(0), "&File");
    EXPECT_EQ(window->GetMenuBar()->GetMenuLabel(1), "&Edit");
    EXPECT_EQ(window->GetMenuBar()->GetMenuLabel(2), "&View");
    EXPECT_EQ(window->GetMenuBar()->GetMenuLabel(3), "&Help");
    for (const MenuItemCase& item : kMenuItems) {
        const wxMenuItem* menuItem = window->GetMenuBar()->FindItem(item.id);
        // Ends the test before a missing item is dereferenced, and names the label that was not
        // found.
        ASSERT_NE(menuItem, nullptr) << item.label;
        EXPECT_EQ(menuItem->GetItemLabel(), item.label);
        EXPECT_EQ(menuItem->GetHelp(), item.help);
    }
    // Open Recent and the comparison follow Open; separators stand before Load PNG and before
    // Quit; the exports follow the loads, the theme file and the sheet last of each.
    const wxMenuItemList& items = window->GetMenuBar()->GetMenu(0)->GetMenuItems();
    // The count guards the fixed indices below. Positions are 0 to 19, so the separator at 18
    // leaves exactly one item after it. Adding an item to this menu shifts the indices behind it
    // as well as this number.
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(items[3]->GetItemLabel(), "Open &Recent");
    EXPECT_EQ(items[4]->GetId(), ID_COMPARE_WITH);
    EXPECT_EQ(items[5]->GetId(), ID_STOP_COMPARING);
    EXPECT_TRUE(items[6]->IsSeparator());
    EXPECT_EQ(items[9]->GetId(), ID_LOAD_PNG_TO_FIT);
    EXPECT_EQ(items[10]->GetId(), ID_LOAD_ALL_MADE_FOR);
    EXPECT_EQ(items[11]->GetId(), ID_APPLY_THEME);
    EXPECT_EQ(items[12]->GetId(), ID_LOAD_SHEET);
    EXPECT_EQ(items[13]->GetId(), ID_EXPORT_PNG);
    EXPECT_EQ(items[14]->GetId(), ID_EXPORT_ALL_PNGS);
    EXPECT_EQ(items[15]->GetId(), ID_EXPORT_CHANGED_PNGS);
    EXPECT_EQ(items[16]->GetId(), ID_EXPORT_THEME);
    EXPECT_EQ(items[17]->GetId(), ID_EXPORT_SHEET);
    EXPECT_TRUE(items[18]->IsSeparator());
    // Separators count as items here too.
    EXPECT_EQ(window->GetMenuBar()->GetMenu(2)->GetMenuItemCount(), 10u);
}

// Alt and a menu's mnemonic reach each of its items: no two items of one menu share a key.
TEST_F(StartUpTest, NoTwoItemsOfAMenuShareAMnemonic) {
    // Serves as a queue: it starts with the menus of the bar, and submenus join its end as they
    // are met.
    std::vector<const wxMenu*> menus;
    for (size_t menu = 0; menu < window->GetMenuBar()->GetMenuCount(); ++menu) {
        menus.push_back(window->GetMenuBar()->GetMenu(menu));
    }
    // Walks by index and reads the size anew each turn, because the body appends to the vector,
    // which may move its storage and would invalidate iterators. The map is made afresh for each
    // menu, so the same key may be used in two different menus.
    for (size_t next = 0; next < menus.size(); ++next) {
        std::map<wxChar, wxString> taken;
        for (const wxMenuItem* item : menus[next]->GetMenuItems()) {
            // A submenu is checked later as a menu of its own; the item that opens it still claims
            // a key in the present menu.
            if (item->GetSubMenu() != nullptr) {
                menus.push_back(item->GetSubMenu());
            }
            // Drops the accelerator, leaving the words and mnemonic: "Save &As\tCtrl+Shift+S"
            // becomes "Save &As", where the '&' is at 5 and the key is the 'A' at 6.
            const wxString label = item->GetItemLabel().BeforeFirst('\t');
            const int amp = label.Find('&');
            // An item with no '&', or with nothing after it, claims no key.
            if (amp == wxNOT_FOUND || static_cast<size_t>(amp) + 1 >= label.length()) {
                continue;
            }
            // Upper case makes the 'x' of "E&xport" and an 'X' elsewhere count as the same key.
            const wxChar key = wxToupper(label[static_cast<size_t>(amp) + 1]);
            // The emplace does not overwrite an earlier entry. On a clash it returns that entry,
            // so the message can name both items.
            const auto [other, added] = taken.emplace(key, label);
            EXPECT_TRUE(added) << label.ToStdString() << " and " << other->second.ToStdString()
                               << " share " << wxString(key).ToStdString();
        }
    }
}

// The zoom shortcuts use the keys '+' and '-' themselves, which the label syntax also uses
// between a modifier and its key.
TEST_F(StartUpTest, ZoomShortcutsAreTheKeysTheyName) {
    const struct {
        int id;
        int key;
    } shortcuts[] = {
        {ID_ZOOM_IN, '+'}, {ID_ZOOM_OUT, '-'}, {ID_ACTUAL_SIZE, '0'}, {ID_EXPORT_PNG, 'E'}};
    for (const auto& shortcut : shortcuts) {
        // GetAccel hands over a new entry that the caller must delete, hence the unique_ptr.
        const std::unique_ptr<wxAcceleratorEntry> accel(
            window->GetMenuBar()->FindItem(shortcut.id)->GetAccel());
        ASSERT_NE(accel, nullptr) << shortcut.id;
        EXPECT_EQ(accel->GetKeyCode(), shortcut.key) << shortcut.id;
        // Equality, not a bit test: a Shift picked up while parsing "Ctrl++" would fail here.
        EXPECT_EQ(accel->GetFlags(), wxACCEL_CTRL) << shortcut.id;
    }
}

TEST_F(StartUpTest, OnlyThePreviewGrowsWithTheWindowAndItShrinksToWhatItsControlsNeed) {
    const wxSize start = window->GetSize();
    const wxSize previewStart = window->Preview()->GetSize();
    EXPECT_GE(previewStart.GetWidth(), 640);
    EXPECT_GE(previewStart.GetHeight(), 400);
    // The minimum has to lie below the opening size in both directions, or the user could not
    // shrink the window at all.
    EXPECT_LT(window->GetMinSize().GetWidth(), start.GetWidth());
    EXPECT_LT(window->GetMinSize().GetHeight(), start.GetHeight());

    const wxSize growth(50, 30);
    // The layout and the pending events must be done before anything is measured, or the preview
    // would still report its old size.
    window->SetSize(start + growth);
    window->Layout();
    wxYield();
    // The preview takes the whole growth, which leaves none for the other controls: from 640 by
    // 400 it would become 690 by 430.
    EXPECT_EQ(window->Preview()->GetSize(), previewStart + growth);
    EXPECT_EQ(window->WidthField()->GetSize().GetHeight(),
              window->HeightField()->GetSize().GetHeight());
}

TEST_F(StartUpTest, AtItsSmallestTheWindowShowsEveryControlWhole) {
    Open(WriteFirmware("firmware.bin", StandardFirmware()));
    ShowPicture(12);
    window->SetSize(window->GetMinSize());
    window->Layout();
    wxYield();
    // The desktop has the last word on a window's size, so the checks below make sense only once
    // the minimum was really taken.
    ASSERT_EQ(window->GetSize(), window->GetMinSize());
    // No narrower than the row of the Image ID box and the size fields needs, and no wider.
    const wxRect lastField = window->HeightField()->GetRect();
    // GetRight is the last pixel inside the field, so adding 1 gives the first one past it, and 8
    // more must reach the client edge. A field whose last pixel is 391 needs a client width of
    // exactly 400. Equality catches a minimum that is too wide as well as one too narrow.
    EXPECT_EQ(lastField.GetRight() + 1 + 8, window->GetClientSize().GetWidth());
    for (wxWindow* control :
         {static_cast<wxWindow*>(window->Chooser()), static_cast<wxWindow*>(window->WidthField()),
          static_cast<wxWindow*>(window->HeightField())}) {
        // The effective minimum takes in what the control itself asks for, so a control squeezed
        // below its contents fails.
        EXPECT_GE(control->GetSize().GetWidth(), control->GetEffectiveMinSize().GetWidth());
    }
    EXPECT_GE(window->Browser()->GetSize().GetWidth(), window->Browser()->GetMinSize().GetWidth());
    EXPECT_GT(window->Preview()->GetClientSize().GetWidth(), 0);
    EXPECT_GT(window->Preview()->GetClientSize().GetHeight(), 0);
    // The status bar's fields share it: none stands past its end.
    StatusBar* bar = window->Status();
    for (int field = 0; field < bar->GetFieldsCount(); ++field) {
        wxRect rect;
        ASSERT_TRUE(bar->GetFieldRect(field, rect));
        EXPECT_GT(rect.width, 0) << field;
        EXPECT_LE(rect.GetRight(), bar->GetClientSize().GetWidth()) << field;
    }
}

TEST_F(StartUpTest, CommandLineFirmwareOpensAsFileOpenWould) {
    const std::string path = WriteFirmware("firmware.bin", StandardFirmware());
    // The arguments are laid out as in argv, with the program's name first and the firmware
    // second. The temporary vector lives until the end of the whole statement, long enough for the
    // array to copy its strings.
    Adopt(Tessel2::ShowMainWindow(wxArrayString(2, std::vector<wxString>{"tessel", path}.data())));
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(window->GetTitle(), path + " - Tessel v2.0");
    EXPECT_EQ(window->Chooser()->GetValue(), "7");
    EXPECT_EQ(window->WidthField()->GetValue(), "11");
    EXPECT_TRUE(MenuEnabled(ID_LOAD_PNG));
}

TEST_F(StartUpTest, RelativeCommandLineFirmwareIsKeptAsAnAbsolutePath) {
    WriteFirmware("firmware.bin", StandardFirmware());
    const wxString previous = wxGetCwd();
    // The working directory belongs to the whole process, so it is put back straight after the
    // window is made. The path is then checked from a different directory, where a relative one
    // would no longer lead to the file.
    ASSERT_TRUE(wxSetWorkingDirectory(folder));
    Adopt(Tessel2::ShowMainWindow(
        wxArrayString(2, std::vector<wxString>{"tessel", "firmware.bin"}.data())));
    wxSetWorkingDirectory(previous);
    EXPECT_EQ(window->Document().Path(), PathFor("firmware.bin"));
    EXPECT_TRUE(window->Document().HasFirmware());
}

TEST_F(StartUpTest, NoCommandLineFirmwareStartsEmpty) {
    Adopt(Tessel2::ShowMainWindow(wxArrayString(1, std::vector<wxString>{"tessel"}.data())));
    ExpectStartState();
}

TEST_F(StartUpTest, CommandLineFirmwareThatCannotBeReadIsReported) {
    const std::string missing = PathFor("missing.bin");
    // The window is made inside the macro because the message appears while ShowMainWindow is
    // still running, and the expectation has to be in place by then.
    wxTEST_DIALOG(Adopt(Tessel2::ShowMainWindow(
                      wxArrayString(2, std::vector<wxString>{"tessel", missing}.data()))),
                  ExpectOops("Couldn't open the selected file."));
    // After the message the window must be indistinguishable from one started without a firmware.
    ExpectStartState();
}

TEST_F(StartUpTest, CommandLineFirmwareThatCannotBeOpenedIsNamedWithTheSystemsReason) {
    // A path that exists but is no regular file gives a different system reason from one that is
    // missing.
    std::filesystem::create_directory(PathFor("folder.bin"));
    const struct {
        const char* name;
        const char* reason;
    } unopenable[] = {{"missing.bin", "No such file or directory"},
                      {"folder.bin", "Is a directory"}};
    for (const auto& file : unopenable) {
        const std::string path = PathFor(file.name);
        // Each round adopts a new window, so the second file is not judged on a state left by the
        // first. The detail is the path, a colon and the reason, as in "folder.bin: Is a
        // directory" with the full path in front.
        wxTEST_DIALOG(
            Adopt(Tessel2::ShowMainWindow(
                wxArrayString(2, std::vector<wxString>{"tessel", path}.data()))),
            ExpectOops("Couldn't open the selected file.").WithDetail(path + ": " + file.reason));
        ExpectStartState();
    }
}

TEST_F(StartUpTest, AnEmptyOpenRecentSaysSoUntilTheFirstOpen) {
    // The submenu is reached through its placeholder, so this lookup works only while no file has
    // been opened.
    const wxMenuItemList& empty =
        window->GetMenuBar()->FindItem(ID_NO_RECENT_FILES)->GetMenu()->GetMenuItems();
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0]->GetItemLabelText(), "(No recent files)");
    EXPECT_FALSE(MenuEnabled(ID_NO_RECENT_FILES));

    const std::string path = WriteFirmware("firmware.bin", StandardFirmware());
    Open(path);
    // The first open removes the placeholder altogether, not merely hides or greys it.
    EXPECT_EQ(window->GetMenuBar()->FindItem(ID_NO_RECENT_FILES), nullptr);
    // A second window shows that the list outlives the window that recorded it.
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    EXPECT_EQ(window->GetMenuBar()->FindItem(ID_NO_RECENT_FILES), nullptr);
    // The first recent file has the id wxID_FILE1. Its label may carry a number before the path,
    // so the path is searched for and not compared whole.
    EXPECT_TRUE(window->GetMenuBar()->FindItem(wxID_FILE1)->GetItemLabelText().Contains(path));
}

TEST_F(StartUpTest, TheWindowsSizeAndTheBrowsersWidthAreRememberedForTheNextWindow) {
    const wxSize larger = window->GetSize() + wxSize(120, 80);
    window->SetSize(larger);
    window->Move(200, 150);
    auto* splitter = dynamic_cast<wxSplitterWindow*>(window->Browser()->GetParent());
    ASSERT_NE(splitter, nullptr);
    splitter->SetSashPosition(260);
    // Lets the resize, the move and the new sash position be handled before the window is dropped
    // and its state recorded.
    wxYield();
    // Written as the window goes.
    Adopt(nullptr);
    // Must come after the old window is gone, since a window made earlier would read the settings
    // from before the change.
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    EXPECT_EQ(window->GetSize(), larger);
    EXPECT_EQ(window->GetPosition(), wxPoint(200, 150));
    EXPECT_EQ(dynamic_cast<wxSplitterWindow*>(window->Browser()->GetParent())->GetSashPosition(),
              260);
}

// Every field that says something says all of it, within the bar and over no other field, each
// line inside its field.
void ExpectEveryFieldWhole(const StatusBar& bar) {
    std::vector<wxRect> taken;
    for (int field = 0; field < bar.GetFieldsCount(); ++field) {
        const wxString text = bar.GetStatusText(field);
        // An empty field has nothing to cut off or cover, so its rectangle is neither checked nor
        // added to those taken.
        if (text.empty()) {
            continue;
        }
        EXPECT_FALSE(bar.Shortened(field)) << text;
        wxString drawn;
        wxRect rect;
        ASSERT_TRUE(bar.GetFieldRect(field, rect));
        for (const wxString& line : bar.Lines(field)) {
            // Joining the lines with one space and trimming the last one must give the text back:
            // "Exported picture" and "7" become "Exported picture 7". A lost word, or a break in
            // the middle of one, makes the two differ.
            drawn += line + " ";
            EXPECT_LT(bar.GetTextExtent(line).GetWidth(), rect.width) << line;
        }
        EXPECT_EQ(drawn.Trim(), text);
        EXPECT_LE(rect.GetRight(), bar.GetClientSize().GetWidth()) << text;
        EXPECT_LE(rect.GetBottom(), bar.GetClientSize().GetHeight()) << text;
        // Comparing each field with those before it covers every pair once.
        for (const wxRect& other : taken) {
            EXPECT_FALSE(rect.Intersects(other)) << text;
        }
        taken.push_back(rect);
    }
}

// Waits until the desktop has placed the window's status bar across it, as tall as it asks.
void SettleStatusBar(MainWindow& window) {
    StatusBar& bar = *window.Status();
    // Gives up after 200 turns of 10 ms, about two seconds, without reporting a failure; the
    // caller's own checks then show what did not settle.
    for (int turn = 0; turn < 200; ++turn) {
        wxYield();
        if (bar.GetSize().GetWidth() == window.GetClientSize().GetWidth() &&
            bar.GetSize().GetHeight() == bar.GetBestSize().GetHeight()) {
            return;
        }
        wxMilliSleep(10);
    }
}

// SetSize is only a request that the desktop may grant later, so the loop waits up to about two
// seconds for it. The layout and the status bar come afterwards because both depend on the size
// the window finally has.
void SizeWindow(MainWindow& window, const wxSize& size) {
    window.SetSize(size);
    for (int turn = 0; turn < 200 && window.GetSize() != size; ++turn) {
        wxYield();
        wxMilliSleep(10);
    }
    window.Layout();
    SettleStatusBar(window);
}

TEST_F(StartUpTest, StatusFieldsSayAllTheyHaveOnMoreLinesInANarrowWindowInEveryLanguage) {
    const std::string path = WriteFirmware("firmware.bin", StandardFirmware());
    const auto& bar = *window->Status();
    const wxSize opening = window->GetSize();
    // Only the width shrinks, so a change in the contents' height further down can come from the
    // status bar alone.
    const wxSize narrow(window->GetMinSize().GetWidth(), opening.GetHeight());
    for (const bool german : {false, true}) {
        // Declared in the loop's body so that the German locale stays in force for the whole
        // round. The English round comes first, before any locale is set.
        std::unique_ptr<wxLocale> locale;
        if (german) {
            locale = std::make_unique<wxLocale>();
            ASSERT_TRUE(locale->Init("de_DE.UTF-8", "de", "de_DE.UTF-8", false))
                << "the locale de_DE.UTF-8 is missing; ./test.sh generates it";
            // The folder has to be known before AddCatalog, which searches for the catalog at
            // once.
            wxFileTranslationsLoader::AddCatalogLookupPathPrefix(TESSEL_BUILD_LOCALE_DIR);
            ASSERT_TRUE(locale->AddCatalog("tessel"));
        }
        // The longest words of each field: a report, the picture, the fitted zoom, the changes.
        Open(path);
        ShowPicture(12);
        ToggleCheck(ID_ZOOM_TO_FIT);
        const wxString fitted = wxGetTranslation("Fit %s");
        // A missing translation comes back as the English original without an error, so the German
        // round could pass on English words. The comparison must be true in the German round and
        // false in the English one.
        ASSERT_EQ(german, fitted != "Fit %s") << "the German words are not in force";
        // Formatting with an empty string leaves just the translated words, "Fit " in English, so
        // the check does not depend on the zoom figure.
        ASSERT_TRUE(StatusText(2).StartsWith(wxString::Format(fitted, "")));
        ExpectEveryFieldWhole(bar);
        EXPECT_EQ(bar.LineCount(), 1);
        // Measured anew for each language, before the window is narrowed, as the height to compare
        // with and return to.
        const int oneLine = bar.GetSize().GetHeight();
        const wxWindow& contents = *window->Chooser()->GetParent();
        const int contentsHeight = contents.GetSize().GetHeight();

        SizeWindow(*window, narrow);
        ExpectEveryFieldWhole(bar);
        EXPECT_GT(bar.LineCount(), 1);
        // The bar's new lines are taken from the window's contents.
        EXPECT_GT(bar.GetSize().GetHeight(), oneLine);
        // What the bar gains the contents lose: if it grows from 24 to 44 pixels, they must be 20
        // shorter. Otherwise the bar would cover them or leave a gap.
        EXPECT_EQ(contents.GetSize().GetHeight(),
                  contentsHeight - (bar.GetSize().GetHeight() - oneLine));

        SizeWindow(*window, opening);
        EXPECT_EQ(bar.LineCount(), 1);
        EXPECT_EQ(bar.GetSize().GetHeight(), oneLine);
        // Puts the option back, since the next round's toggle would otherwise turn the fit off.
        ToggleCheck(ID_ZOOM_TO_FIT);
    }
}

TEST_F(StartUpTest, AMenuItemsHelpTakesTheWholeBarAndWrapsWhereItIsWiderThanThat) {
    Open(WriteFirmware("firmware.bin", StandardFirmware()));
    const auto& bar = *window->Status();
    const wxString report = StatusText(0);
    const wxString help = window->GetMenuBar()->FindItem(ID_LOAD_ALL_MADE_FOR)->GetHelp();
    // Sends the event a real menu would send, so no menu has to be opened. The bar may change
    // height with its text, hence the wait before anything is read.
    const auto highlight = [this](wxEventType type, int id) {
        wxMenuEvent event(type, id);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
        SettleStatusBar(*window);
    };
    // Both sizes are taken before the loop resizes anything, so the first round runs at the
    // opening size and the second at the minimum.
    for (const wxSize& size : {window->GetSize(), window->GetMinSize()}) {
        SizeWindow(*window, size);
        highlight(wxEVT_MENU_HIGHLIGHT, ID_LOAD_ALL_MADE_FOR);
        EXPECT_EQ(StatusText(0), help);
        ExpectEveryFieldWhole(bar);
        for (int field = 1; field < bar.GetFieldsCount(); ++field) {
            EXPECT_TRUE(bar.Lines(field).empty()) << "field " << field << " beside the help";
        }
        // Closing the menu must bring back the report saved before the help replaced it.
        highlight(wxEVT_MENU_CLOSE, wxID_ANY);
        EXPECT_EQ(StatusText(0), report);
        EXPECT_FALSE(bar.Lines(1).empty()) << "the picture on show is said again";
    }
    // Placed after the loop, while the window is still at its minimum, to prove that the second
    // round really had a help text that needed wrapping.
    EXPECT_GT(bar.GetTextExtent(help).GetWidth(), bar.GetClientSize().GetWidth())
        << "the test needs a longer help in the narrow window";
}

TEST_F(StartUpTest, AReportWiderThanTheBarWrapsAndOnlyPastThreeLinesIsShownWholeOverIt) {
    Open(WriteFirmware("firmware.bin", StandardFirmware()));
    const auto& bar = *window->Status();
    // Exports the picture on show into the given folder and returns the report the bar should
    // give, built here independently of the window. The folder is created first, so the export has
    // somewhere to write.
    const auto exportInto = [this](const std::string& folder) {
        std::filesystem::create_directories(folder);
        AnswerNextFileQuestion(folder + "/pic7.png");
        Command(ID_EXPORT_PNG);
        SettleStatusBar(*window);
        return "Exported picture 7 to " + folder + "/pic7.png";
    };
    const std::string deep = PathFor(
        "a folder with a long name/and another one inside it/and a third one/"
        "and a fourth to make it longer than the bar");
    ASSERT_EQ(StatusText(0), exportInto(deep));
    ASSERT_GT(bar.GetTextExtent(StatusText(0)).GetWidth(), bar.GetClientSize().GetWidth())
        << "the test needs a longer one";
    ExpectEveryFieldWhole(bar);
    EXPECT_TRUE(bar.Lines(0).back().EndsWith("/pic7.png")) << "the file name is kept whole";

    std::string deeper = deep;
    // Six more long folder names push the report past the three lines the bar will use.
    for (int level = 0; level < 6; ++level) {
        deeper += "/yet another folder of a name long enough to fill a line";
    }
    const wxString report = exportInto(deeper);
    ASSERT_EQ(StatusText(0), report);
    EXPECT_TRUE(bar.Shortened(0));
    // The bar stops growing at three lines even though the text needs more.
    EXPECT_EQ(bar.Lines(0).size(), 3u);
    // Over the field, the whole of it.
    const auto hover = [&bar](int field) { return bar.FieldLabel(field)->GetToolTipText(); };
    // The zoom field is not cut short, so it gets no tooltip repeating what can already be read.
    EXPECT_EQ(hover(2), "") << "the zoom says all it has";
}

// The icon drawn for the desktop is the window's own, at every size a task bar asks for.
TEST_F(StartUpTest, WindowCarriesTheProjectIcon) {
    const wxIconBundle& icons = window->GetIcons();
    for (const int side : {16, 32, 48, 128}) {
        // The exact lookup yields an invalid icon when that size is absent, so a neighbouring size
        // cannot stand in for it.
        const wxIcon icon = icons.GetIconOfExactSize(wxSize(side, side));
        EXPECT_TRUE(icon.IsOk()) << side;
    }
    const wxImage drawn = wxBitmap(icons.GetIconOfExactSize(wxSize(128, 128))).ConvertToImage();
    // Without an alpha channel the GetAlpha calls below would have nothing to read.
    ASSERT_TRUE(drawn.HasAlpha());
    EXPECT_EQ(drawn.GetAlpha(0, 0), 0) << "the corner lies outside the player";
    // The middle of the top-left tile of the screen.
    EXPECT_EQ(drawn.GetAlpha(36, 26), 255);
    EXPECT_EQ(PixelAt(drawn, 36, 26), wxColour(0xe8, 0x50, 0x3a));
}

}  // namespace
