// What a screen reader is told about the window: every control that takes the keyboard is named,
// the Image ID box is a combo box holding the ID on show, the size fields are named by their
// labels, and the picture controls say which picture is on show.

#include <functional>

#include "app/PictureBrowser.h"
#include "app/ScreenReader.h"
#include "app/StatusBar.h"
#include "tests/gui/StandardFirmwareTest.h"

namespace {

using ScreenReaderTest = StandardFirmwareTest;

void ForEachWindow(wxWindow& parent, const std::function<void(wxWindow&)>& visit) {
    for (wxWindow* child : parent.GetChildren()) {
        visit(*child);
        ForEachWindow(*child, visit);
    }
}

TEST_F(ScreenReaderTest, EveryControlThatTakesTheKeyboardIsNamed) {
    int focusable = 0;
    ForEachWindow(*window, [&focusable](wxWindow& control) {
        if (control.IsShownOnScreen() && TakesKeyboard(control)) {
            ++focusable;
            EXPECT_FALSE(ScreenReaderName(control).empty())
                << control.GetClassInfo()->GetClassName();
        }
    });
    EXPECT_GE(focusable, 3) << "the Image ID box, the browser and the preview";

    EXPECT_TRUE(HasScreenReaderRole(*window->Chooser(), ScreenReaderRole::kComboBox));
    EXPECT_EQ(ScreenReaderName(*window->Chooser()), "Image ID");
    EXPECT_TRUE(HasScreenReaderRole(*window->Browser(), ScreenReaderRole::kList));
    EXPECT_TRUE(HasScreenReaderRole(*window->Preview(), ScreenReaderRole::kImage));
    EXPECT_TRUE(HasScreenReaderRole(*window->Status(), ScreenReaderRole::kStatusBar));
    EXPECT_EQ(ScreenReaderName(*window->WidthField()), "Width");
    EXPECT_EQ(ScreenReaderName(*window->HeightField()), "Height");
}

TEST_F(ScreenReaderTest, ThePictureOnShowIsNamedWhereverItIsChosen) {
    const auto expectShown = [this](const char* picture, const char* id) {
        EXPECT_EQ(ScreenReaderName(*window->Preview()), wxString::FromUTF8(picture));
        EXPECT_EQ(ScreenReaderDescription(*window->Browser()), wxString::FromUTF8(picture));
        EXPECT_EQ(ScreenReaderDescription(*window->Chooser()), id);
    };
    expectShown("Picture 7, 11 \u00D7 7", "7");
    ShowPicture(12);
    expectShown("Picture 12, 176 \u00D7 132", "12");
    // A click on the browser's second entry.
    const wxRect entry = window->Browser()->GetItemRect(1);
    ASSERT_FALSE(entry.IsEmpty());
    wxMouseEvent click(wxEVT_LEFT_DOWN);
    click.SetPosition(entry.GetPosition() + wxPoint(2, 2));
    click.SetEventObject(window->Browser());
    window->Browser()->ProcessWindowEvent(click);
    expectShown("Picture 3, 100 \u00D7 50", "3");
}

}  // namespace
