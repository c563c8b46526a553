// The Image ID box's open list: a list of the desktop's own whose rows say each picture's ID, size
// and mark, opened on the picture on show, moved in by keys and digits, and choosing through the
// box's own selection event.

#include <wx/dataview.h>
#include <wx/settings.h>

#include "app/PictureChooser.h"
#include "app/PictureIdList.h"
#include "app/ScreenReader.h"
#include "app/StatusText.h"
#include "tests/gui/StandardFirmwareTest.h"

namespace {

class ChooserListTest : public StandardFirmwareTest {
protected:
    PictureIdList& List() const { return window->Chooser()->List(); }
    wxDataViewVirtualListModel& Rows() const {
        return *static_cast<wxDataViewVirtualListModel*>(List().GetModel());
    }
    // Opens the list as Alt+Down does, and waits until it is drawn.
    void OpenList() {
        window->Chooser()->Popup();
        wxYield();
    }
    void PressInList(int keyCode) {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = keyCode;
        key.SetEventObject(&List());
        List().ProcessWindowEvent(key);
    }
    void TypeInList(const std::string& digits) {
        for (const char digit : digits) {
            wxKeyEvent key(wxEVT_CHAR);
            key.m_keyCode = digit;
            key.m_uniChar = static_cast<wxChar>(digit);
            key.SetEventObject(&List());
            List().ProcessWindowEvent(key);
        }
    }
    void TearDown() override {
        if (window != nullptr && window->Chooser()->IsPopupShown()) {
            window->Chooser()->Dismiss();
        }
        StandardFirmwareTest::TearDown();
    }
};

TEST_F(ChooserListTest, EveryRowSaysItsIdSizeAndMarkAndTheListIsNamed) {
    // Pictures 7, 3 and 12, then 3 again, in table order; 7 changed.
    EditPictureOnShow();
    OpenList();
    const struct {
        const char* id;
        const char* details;
    } rows[] = {{"7", "11 \u00D7 7 \u25CF changed"},
                {"3", "100 \u00D7 50"},
                {"12", "176 \u00D7 132"},
                {"3", "100 \u00D7 50"}};
    ASSERT_TRUE(List().GetModel()->IsVirtualListModel());
    EXPECT_EQ(Rows().GetCount(), std::size(rows));
    for (unsigned row = 0; row < std::size(rows); ++row) {
        EXPECT_EQ(List().RowText(row, 0), rows[row].id) << row;
        EXPECT_EQ(List().RowText(row, 1), wxString::FromUTF8(rows[row].details)) << row;
    }
    EXPECT_EQ(ListNameForScreenReader(List()), "Image ID");
}

TEST_F(ChooserListTest, TheListIsWideEnoughForTheWidestIdSizeAndEitherMark) {
    OpenList();
    ASSERT_EQ(List().GetColumnCount(), 2u);
    // Each cell's own padding beside its text, and the scroll bar of a long list.
    constexpr int kCellPadding = 4;
    const int scrollBar = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, &List());
    const int id = List().GetTextExtent("4294967295").GetWidth() + kCellPadding;
    for (const bool comparing : {false, true}) {
        const wxString widest = SizeText(1024, 1024) + " " + PictureMarkText(comparing);
        const int details = List().GetTextExtent(widest).GetWidth() + kCellPadding;
        EXPECT_GE(List().GetAdjustedSize(0, -1, 1000).GetWidth(), id + details + scrollBar)
            << widest.ToStdString();
        EXPECT_GE(List().GetColumn(1)->GetMinWidth(), details) << widest.ToStdString();
    }
    EXPECT_GE(List().GetColumn(0)->GetMinWidth(), id);
}

TEST_F(ChooserListTest, TheListOpensOnThePictureOnShowAndEnterChoosesTheRowMovedTo) {
    ShowPicture(12);
    OpenList();
    EXPECT_EQ(List().HighlightedRow(), 2);
    // Where Up moves to.
    List().SetCurrentItem(Rows().GetItem(1));
    ASSERT_EQ(List().HighlightedRow(), 1);
    PressInList(WXK_RETURN);
    EXPECT_FALSE(window->Chooser()->IsPopupShown());
    EXPECT_EQ(window->CurrentId(), 3u);
    EXPECT_EQ(window->Chooser()->GetValue(), "3");
    EXPECT_EQ(window->WidthField()->GetValue(), "100");
}

TEST_F(ChooserListTest, DigitsMoveToTheIdTypedAndEscapeClosesWithoutChoosing) {
    OpenList();
    TypeInList("12");
    EXPECT_EQ(List().HighlightedRow(), 2);
    EXPECT_EQ(window->CurrentId(), 7u) << "moving in the list chooses nothing";
    PressInList(WXK_ESCAPE);
    EXPECT_FALSE(window->Chooser()->IsPopupShown());
    EXPECT_EQ(window->CurrentId(), 7u);
}

}  // namespace
