// What a screen reader is told about the window: every control that takes the keyboard is named,
// the Image ID box is a combo box holding the ID on show, the size fields are named by their
// labels, and the picture controls say which picture is on show.

#include <functional>

#include <wx/stattext.h>

#include <gtk/gtk.h>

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

// A drawn mark says nothing to a screen reader: the picture on show says it in words, whichever
// mark it is.
TEST_F(ScreenReaderTest, ThePictureOnShowSaysItsMark) {
    AnswerNextFileQuestion(WritePng("red.png", SolidPng(kSizeOf7, kRed)));
    Command(ID_LOAD_PNG);
    EXPECT_EQ(ScreenReaderName(*window->Preview()),
              wxString::FromUTF8("Picture 7, 11 \u00D7 7, changed"));
    EXPECT_EQ(ScreenReaderDescription(*window->Browser()),
              wxString::FromUTF8("Picture 7, 11 \u00D7 7, changed"));
    ShowPicture(12);
    EXPECT_EQ(ScreenReaderName(*window->Preview()),
              wxString::FromUTF8("Picture 12, 176 \u00D7 132"));

    // Compared with the firmware as it was saved, picture 7 differs.
    AnswerNextFileQuestion(firmwarePath);
    Command(ID_COMPARE_WITH);
    ShowPicture(7);
    EXPECT_EQ(ScreenReaderName(*window->Preview()),
              wxString::FromUTF8("Picture 7, 11 \u00D7 7, differs"));
}

TEST_F(ScreenReaderTest, TheEmptyWindowsHintIsReadAsWhatThePreviewHolds) {
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    EXPECT_EQ(ScreenReaderName(*window->Preview()), "No picture");
    EXPECT_EQ(ScreenReaderDescription(*window->Preview()),
              "Open a firmware with File, Open (Ctrl+O), or drop one here.");
    Open(firmwarePath);
    EXPECT_EQ(ScreenReaderDescription(*window->Preview()), "");
}

wxStaticText* LabelNamed(wxWindow& parent, const wxString& text) {
    wxStaticText* found = nullptr;
    ForEachWindow(parent, [&](wxWindow& control) {
        auto* label = dynamic_cast<wxStaticText*>(&control);
        if (label != nullptr && label->GetLabelText() == text) {
            found = label;
        }
    });
    return found;
}

// Alt+I jumps to the Image ID box, underlined in its label where GTK shows mnemonics, while the
// label's text stays as it was.
TEST_F(ScreenReaderTest, TheImageIdLabelsMnemonicLeadsToTheBox) {
    wxStaticText* label = LabelNamed(*window, "Image ID:");
    ASSERT_NE(label, nullptr) << "the label's text changed";
    EXPECT_EQ(label->GetLabel(), "Image ID:");
    GtkLabel* shown = GTK_LABEL(label->GetHandle());
    EXPECT_STREQ(gtk_label_get_text(shown), "Image ID:");
    EXPECT_EQ(gtk_label_get_mnemonic_keyval(shown), static_cast<guint>(GDK_KEY_i));
    EXPECT_EQ(gtk_label_get_mnemonic_widget(shown), window->Chooser()->GetConnectWidget());
}

}  // namespace
