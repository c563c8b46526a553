// The window as a Windows user meets it, run under Wine: the paths it names in its messages and
// its status bar in Windows' own separators, the recent files' paths without a mark a font may
// lack, and Alt+I taking the keyboard to the Image ID box.

#include <filesystem>
#include <string>

#include <wx/menu.h>

#include "app/PictureBrowser.h"

#include "tests/gui/GuiTestSupport.h"

namespace {

using tessel::fixtures::PictureSpec;

class WindowOnWindows : public WindowTest {
protected:
    // A folder of the test's, as Windows' dialogs give it: its own separators, its name in
    // letters beyond ASCII.
    std::string NativeFolder(const std::string& name) {
        const std::filesystem::path path =
            std::filesystem::u8path(folder) / std::filesystem::u8path(name);
        std::filesystem::create_directories(path);
        return path.u8string();
    }
};

TEST_F(WindowOnWindows, MessagesAndTheStatusBarNamePathsInWindowsSeparators) {
    OpenPictures({PictureSpec(7, 11, 7), PictureSpec(3, 4, 4)});

    const std::string exported = NativeFolder("Export \xC3\xA4");
    AnswerNextFolderQuestion(exported);
    Command(ID_EXPORT_ALL_PNGS);
    EXPECT_EQ(StatusText(0), wxString::FromUTF8("Exported 2 pictures to Export \xC3\xA4\\"));

    // The core names the file it stopped at by its folder and its name.
    const std::string pictures = NativeFolder("Bilder \xC3\xB6");
    const std::string png = pictures + "\\pic1003.png";
    tessel::fixtures::WriteFile(png, SolidPng({4, 4}, kRed));
    AnswerNextFolderQuestion(pictures);
    wxTEST_DIALOG(Command(ID_LOAD_ALL_PNGS),
                  ExpectRunStopped(wxString::FromUTF8(png) +
                                   " is trying to overwrite a non-existant image!"));
}

TEST_F(WindowOnWindows, OpenRecentShowsItsPathsWithoutAMarkBeforeThem) {
    OpenPictures({PictureSpec(7, 11, 7)});
    wxMenuItem* recent = window->GetMenuBar()->FindItem(wxID_FILE1);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->GetItemLabel(), "&1 firmware.bin");
    // Again after a window that reads the recent files from the settings.
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    recent = window->GetMenuBar()->FindItem(wxID_FILE1);
    ASSERT_NE(recent, nullptr);
    EXPECT_EQ(recent->GetItemLabel().Find(wxUniChar(0x202A)), wxNOT_FOUND)
        << recent->GetItemLabel();
}

TEST_F(WindowOnWindows, AltITakesTheKeyboardToTheImageIdBox) {
    OpenPictures({PictureSpec(7, 11, 7)});
    window->Browser()->SetFocus();
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = 'I';
    key.m_altDown = true;
    key.SetEventObject(window->Browser());
    window->Browser()->ProcessWindowEvent(key);
    EXPECT_EQ(wxWindow::FindFocus(), static_cast<wxWindow*>(window->Chooser()));
}

}  // namespace
