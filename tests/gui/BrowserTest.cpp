// Finding a picture among many: typing an ID and stepping with the keys in the Image ID box, and
// the picture browser beside the preview, which follows the box and chooses through it.

#include <wx/config.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include "app/PictureBrowser.h"
#include "tests/gui/StandardFirmwareTest.h"

namespace {

using tessel::fixtures::PictureSpec;

// Sends made-up key and mouse events straight to the window's controls and reads the result back
// from the window's ID, its fields, its status bar and the browser's rendered image.
// ProcessWindowEvent runs the handlers before it returns, so checks can follow an event at once.
// The first fixture opens small pictures built for each test, while the second starts from the
// standard firmware. The box and the browser share one choice, so tests change it through one and
// check it in the other.
class ChooserKeysTest : public WindowTest {
protected:
    // Pictures 7, 120, 12, 3 and then 20 more, in that row order.
    void SetUp() override {
        WindowTest::SetUp();
        // The widths 2 to 5 differ, so the width field alone tells these four apart. 120 stands
        // before 12 so that a search taking the first ID that begins with the digits would stop at
        // the wrong row.
        std::vector<PictureSpec> pictures = {PictureSpec(7, 2, 2), PictureSpec(120, 3, 3),
                                             PictureSpec(12, 4, 4), PictureSpec(3, 5, 5)};
        // These fill rows 4 to 23, which gives the page keys room to move a full page without
        // reaching an end.
        for (uint32_t id = 200; id < 220; ++id) {
            pictures.emplace_back(id, 1, 1);
        }
        OpenPictures(pictures);
    }

    void Type(const std::string& digits) { TypeInto(window->Chooser(), digits); }
    // Sends one character event per digit with no wait between them, so the digits count as one
    // ID. The key code and the Unicode character are both set, whichever of them a handler reads.
    void TypeInto(wxWindow* control, const std::string& digits) {
        for (const char digit : digits) {
            wxKeyEvent key(wxEVT_CHAR);
            key.m_keyCode = digit;
            key.m_uniChar = static_cast<wxChar>(digit);
            key.SetEventObject(control);
            control->ProcessWindowEvent(key);
        }
    }
    void Press(int keyCode) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = keyCode;
        key.SetEventObject(window->Chooser());
        window->Chooser()->ProcessWindowEvent(key);
    }
    void ExpectShown(uint32_t id, const char* width) {
        EXPECT_EQ(window->CurrentId(), id);
        EXPECT_EQ(window->Chooser()->GetValue(), wxString::Format("%u", id));
        EXPECT_EQ(window->WidthField()->GetValue(), width);
    }
};

TEST_F(ChooserKeysTest, TypingAnIdShowsThatPictureBeforeLongerIdsThatBeginAlike) {
    Type("12");
    ExpectShown(12, "4");  // not 120, which comes first in the table
    // Goes on from the digits already typed: "12" becomes "120", not a new ID "0".
    Type("0");
    ExpectShown(120, "3");
}

TEST_F(ChooserKeysTest, AnIdThatIsNotListedIsSaidInTheStatusBar) {
    // No listed ID begins with 5 or 9, so neither a whole nor a partial match can move the choice
    // away from picture 7.
    const struct {
        const char* where;
        wxWindow* control;
        const char* digits;
    } places[] = {{"the Image ID box", window->Chooser(), "5"},
                  {"the browser", window->Browser(), "9"}};
    for (const auto& place : places) {
        TypeInto(place.control, place.digits);
        EXPECT_EQ(StatusText(0), wxString("No picture ") + place.digits) << place.where;
        ExpectShown(7, "2");
        // Said only until a picture is chosen.
        ChooseItem(2);
        EXPECT_EQ(StatusText(0), "") << place.where;
        // Back to picture 7, which the next place in the table expects to find on show.
        ChooseItem(0);
    }
}

TEST_F(ChooserKeysTest, AnIdTypedAfterOneNotListedTakesBackWhatWasSaidOfIt) {
    for (wxWindow* control :
         {static_cast<wxWindow*>(window->Chooser()), static_cast<wxWindow*>(window->Browser())}) {
        TypeInto(control, "740");
        ASSERT_EQ(StatusText(0), "No picture 740");
        // After the pause that starts a new ID: the one on show, found though nothing moves.
        wxMilliSleep(1100);
        // Without the pause this digit would make the ID 7407, which is not listed either.
        TypeInto(control, "7");
        ExpectShown(7, "2");
        EXPECT_EQ(StatusText(0), "");
    }
}

TEST_F(ChooserKeysTest, ArrowPageHomeAndEndKeysStepThroughTheList) {
    struct Step {
        int key;
        uint32_t id;
    };
    // Rows 0 to 3 hold 7, 120, 12 and 3, and row n from 4 on holds ID 196 + n. A page is ten rows:
    // Page Down goes from row 1 to row 11, ID 207, and Page Up from row 23 to row 13, ID 209. Down
    // on the last row and Up on the first stay where they are.
    const Step steps[] = {
        {WXK_DOWN, 120}, {WXK_DOWN, 12},    {WXK_UP, 120}, {WXK_PAGEDOWN, 207}, {WXK_END, 219},
        {WXK_DOWN, 219}, {WXK_PAGEUP, 209}, {WXK_HOME, 7}, {WXK_UP, 7},
    };
    for (const Step& step : steps) {
        Press(step.key);
        EXPECT_EQ(window->CurrentId(), step.id) << "after key " << step.key;
    }
}

TEST_F(ChooserKeysTest, TheBoxHasTheKeyboardAfterAnOpen) {
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(window->Chooser()));
}

class BrowserTest : public StandardFirmwareTest {
protected:
    PictureBrowser* Browser() const { return window->Browser(); }
    // Clicks two pixels inside the entry's corner. The ASSERT leaves only this helper when the
    // entry is out of view, so the calling test still runs on to its own checks.
    void ClickEntry(int item) {
        const wxRect entry = Browser()->GetItemRect(static_cast<size_t>(item));
        ASSERT_FALSE(entry.IsEmpty()) << "entry " << item << " is not in view";
        wxMouseEvent click(wxEVT_LEFT_DOWN);
        click.SetPosition(entry.GetPosition() + wxPoint(2, 2));
        click.SetEventObject(Browser());
        Browser()->ProcessWindowEvent(click);
    }
};

TEST_F(BrowserTest, ListsWhatTheBoxListsAndFollowsItsChoice) {
    EXPECT_TRUE(Browser()->IsShown());
    EXPECT_EQ(Browser()->GetItemCount(), window->Chooser()->GetCount());
    EXPECT_EQ(Browser()->GetSelection(), 0);
    ShowPicture(12);
    EXPECT_EQ(Browser()->GetSelection(), 2);
}

TEST_F(BrowserTest, AClickOnAnEntryShowsItsPictureAndChoosesItInTheBox) {
    ClickEntry(1);
    EXPECT_EQ(window->CurrentId(), 3u);
    EXPECT_EQ(window->Chooser()->GetSelection(), 1);
    EXPECT_EQ(window->WidthField()->GetValue(), "100");
}

TEST_F(BrowserTest, ChangedPicturesAreMarkedUntilSaved) {
    ShowPicture(3);  // entry 0, picture 7, is drawn unselected from now on
    const wxImage before = Browser()->Render();
    EXPECT_FALSE(window->Document().PictureChanged(7));
    AnswerNextFileQuestion(WritePng("red.png", SolidPng(kSizeOf7, kRed)));
    ShowPicture(7);
    Command(ID_LOAD_PNG);
    // Takes the selection off entry 0 again, so that a difference from the first rendering comes
    // from the mark and not from the highlight.
    ShowPicture(3);
    EXPECT_TRUE(window->Document().PictureChanged(7));
    EXPECT_FALSE(window->Document().PictureChanged(3));
    EXPECT_EQ(StatusText(3), "1 picture changed");
    const wxImage marked = Browser()->Render();
    EXPECT_FALSE(SameImage(BrowserEntryText(marked, 0), BrowserEntryText(before, 0)))
        << "no mark on picture 7";
    EXPECT_TRUE(SameImage(BrowserEntryText(marked, 2), BrowserEntryText(before, 2)))
        << "picture 12 marked";

    Command(ID_SAVE);
    EXPECT_FALSE(window->Document().PictureChanged(7));
    EXPECT_TRUE(SameImage(BrowserEntryText(Browser()->Render(), 0), BrowserEntryText(before, 0)));
}

// Small pictures fill their thumbnail's square by whole steps, each pixel a square of equal
// screen pixels, so that an icon can be seen; larger ones are smoothed down.
TEST_F(ChooserKeysTest, SmallPicturesAreMagnifiedByWholeStepsInTheBrowser) {
    // The zoom is 64 divided by the longer side, rounded down: 64 / 11 gives 5, so 11 x 7 is drawn
    // as 55 x 35, and 40 x 40 stays at 1.
    const struct {
        uint32_t width;
        uint32_t height;
        int zoom;
    } pictures[] = {{8, 8, 8}, {16, 16, 4}, {11, 7, 5}, {40, 40, 1}};
    std::vector<PictureSpec> specs;
    uint32_t id = 1;
    for (const auto& picture : pictures) {
        specs.push_back(Picture(id++, picture.width, picture.height, Opaque));
    }
    OpenPictures(specs);
    const wxImage browser = window->Browser()->Render();
    constexpr int kEntryHeight = 72;
    constexpr int kBox = 64;
    constexpr int kMargin = 4;
    for (size_t item = 0; item < std::size(pictures); ++item) {
        const auto& picture = pictures[item];
        const int width = static_cast<int>(picture.width) * picture.zoom;
        const int height = static_cast<int>(picture.height) * picture.zoom;
        // Centres the thumbnail in its box. For the 11 x 7 picture, item 2, x is 4 + 9 / 2 = 8 and
        // y is 144 + 4 + 29 / 2 = 162, both halves rounded down.
        const wxPoint corner(kMargin + (kBox - width) / 2,
                             static_cast<int>(item) * kEntryHeight + kMargin + (kBox - height) / 2);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                ASSERT_EQ(PixelAt(browser, corner.x + x, corner.y + y),
                          OpaqueColourOf(Opaque(x / picture.zoom, y / picture.zoom)))
                    << picture.width << " x " << picture.height << ", pixel (" << x << ", " << y
                    << ") of the thumbnail";
            }
        }
        // The pixel just right of the top row must be background. Pictures that fill all 64 pixels
        // have no such gap inside the box and are left out.
        if (width < kBox) {
            EXPECT_EQ(PixelAt(browser, corner.x + width, corner.y), kGround)
                << picture.width << " x " << picture.height << " is larger than its steps";
        }
    }
}

TEST_F(BrowserTest, HidingTheBrowserIsRememberedForTheNextWindow) {
    ToggleCheck(ID_SHOW_BROWSER);
    EXPECT_FALSE(Browser()->IsShown());
    // The old window goes first. The argument of the next call is built before Adopt runs, so
    // without this line the new window would be made while the old one was still held.
    Adopt(nullptr);
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    EXPECT_FALSE(window->Browser()->IsShown());
    EXPECT_FALSE(MenuChecked(ID_SHOW_BROWSER));
}

}  // namespace
