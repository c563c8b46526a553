#pragma once

// Drives a real MainWindow: file questions are answered through the window's path seam, message
// boxes through wxTEST_DIALOG with ExpectMessage, and any dialog nobody expected fails the test.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <wx/wx.h>

// Failures of wxTEST_DIALOG become test failures rather than wx asserts.
class GTestModalHook;
#define wxTEST_DIALOG_HOOK_CLASS GTestModalHook
#include <wx/testing.h>

#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/PictureChooser.h"
#include "app/PreviewPane.h"
#include "app/RunGuard.h"
#include "tests/fixtures/FirmwareBuilder.h"

class GTestModalHook : public wxTestingModalHook {
public:
    GTestModalHook(const char* file, int line, const char* function)
        : wxTestingModalHook(file, line, function) {}

protected:
    void ReportFailure(const wxString& message) override;
};

// A message box that must show exactly `message` under `caption`, offering exactly `buttons`
// (wxOK, or wxYES_NO | wxCANCEL with Yes the default), with the toolkit's own choice of icon
// (information, or a question's where it asks); it is answered with `answer`.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    ExpectMessage(const wxString& message, const wxString& caption, long buttons = wxOK,
                  int answer = wxID_OK);
    // The same box, which must also show `detail` as its extended message.
    ExpectMessage WithDetail(const wxString& detail) const;
    // The same box, whose Yes, No and Cancel buttons must say `yes`, `no` and `cancel` (with
    // their mnemonics, written with &).
    ExpectMessage WithLabels(const wxString& yes, const wxString& no, const wxString& cancel) const;
    // The same box, whose OK and Cancel buttons must say `ok` and `cancel`.
    ExpectMessage WithLabels(const wxString& ok, const wxString& cancel) const;
    // The same box, shown as an error: the error icon, which a screen reader announces as the
    // kind of the message.
    ExpectMessage AsError() const;

protected:
    int OnInvoked(wxMessageDialog* dialog) const override;
    wxString GetDefaultDescription() const override;

private:
    wxString m_message;
    wxString m_caption;
    long m_buttons;
    bool m_error = false;
    int m_answer;
    bool m_checkDetail = false;
    wxString m_detail;
    std::vector<wxString> m_labels;
};

// "Oops!" with the given message, shown as an error, answered with OK.
ExpectMessage ExpectOops(const wxString& message);
// A run of Load All PNGs stopped at a file it cannot use, with `message`, shown as an error,
// offering to go on past such files; answered with `answer` (No, the default, stops).
ExpectMessage ExpectRunStopped(const wxString& message, int answer = wxID_NO);
// The unsaved-changes question under `caption`, answered with `answer`.
ExpectMessage ExpectSaveQuestion(const wxString& caption, int answer);

// Keeps every dialog that no wxTEST_DIALOG expects from blocking: it fails the test and
// cancels the dialog. Installed once for the whole test program.
void InstallUnexpectedDialogGuard();

// One question that went through the path seam.
struct FileQuestion {
    wxString message;
    wxString defaultName;
    wxString wildcard;
    int flags;
    // Where the dialog starts; empty for the working folder.
    wxString folder = wxString();
};
bool operator==(const FileQuestion& left, const FileQuestion& right);
void PrintTo(const FileQuestion& question, std::ostream* out);

// One folder question that went through the path seam.
struct FolderQuestion {
    wxString message;
    long style;
    // Where the dialog starts; empty for wherever the desktop likes.
    wxString folder = wxString();
};
bool operator==(const FolderQuestion& left, const FolderQuestion& right);
void PrintTo(const FolderQuestion& question, std::ostream* out);

// Lets `during` act once a run has finished its first file, as a user can while its progress
// dialog is up. `shown`, when there is one, is told the progress too, as the desktop's dialog
// would be.
class ActingProgress : public RunProgress {
public:
    explicit ActingProgress(std::function<void()> during,
                            std::unique_ptr<RunProgress> shown = nullptr);
    bool Update(size_t done, size_t total) override;

private:
    std::function<void()> m_during;
    std::unique_ptr<RunProgress> m_shown;
};

// A fresh window for every test, a temporary folder for its files, and the path seam answered
// from a queue.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Destroys the current window and drives `replacement` from now on.
    void Adopt(MainWindow* replacement);

    std::string PathFor(const std::string& name) const;
    std::string WriteFirmware(const std::string& name, const std::vector<uint8_t>& bytes);
    // File, Open answered with `path`; the test wraps it in wxTEST_DIALOG when a message
    // is due.
    void Open(const std::string& path);
    // File, Open of a firmware holding just `pictures`, written as firmware.bin.
    void OpenPictures(const std::vector<tessel::fixtures::PictureSpec>& pictures);
    void AnswerNextFileQuestion(const std::string& path);
    void AnswerNextFolderQuestion(const std::string& path);
    // File, Load PNG answered with `path`.
    void LoadPng(const std::string& path);
    // Load PNG of a solid red PNG of the picture on show's size: a change as a user makes one.
    void EditPictureOnShow();
    // Runs menu command `id` as a click on its item does: a menu event through the window's own
    // event handling, so that it reaches whatever the event table binds to it. A command whose
    // item is disabled is refused, as the menu refuses a click on it; false then.
    bool Command(int id);
    // The state of menu item `id` as the menu would show it when opened.
    bool MenuEnabled(int id);
    bool MenuChecked(int id);
    // Clicks the check item `id`: its mark flips and its command runs with the new state.
    void ToggleCheck(int id);
    // Field `field` of the status bar: 0 what the last command did, 1 the picture on show, 2 the
    // zoom, 3 how many pictures changed.
    wxString StatusText(int field) const;
    // Chooses item `item` of the Image ID box, raising the box's own selection event.
    void ChooseItem(int item);
    // Chooses picture `id` in the Image ID box, as the user would; it must be listed.
    void ShowPicture(uint32_t id);
    // Whether the window has been handed to the toolkit for deletion.
    bool WindowClosed() const;
    // Every run of the window from now on lets `action` act once its first file is done; with
    // `dialog`, the run also shows the desktop's progress dialog.
    void DuringRuns(std::function<void()> action, bool dialog = false);

    MainWindow* window = nullptr;
    std::string folder;
    std::deque<wxString> fileAnswers;
    std::vector<FileQuestion> fileQuestions;
    std::deque<wxString> folderAnswers;
    std::vector<FolderQuestion> folderQuestions;
};

using Rgba = std::array<uint8_t, 4>;

// Opaque full channels: the dither moves neither 0 nor 255, so each colour has one word.
inline constexpr Rgba kRed{255, 0, 0, 255};
inline constexpr Rgba kGreen{0, 255, 0, 255};
inline constexpr Rgba kBlue{0, 0, 255, 255};
inline constexpr uint16_t kRedWord = 0xFF00;
inline constexpr uint16_t kGreenWord = 0xF0F0;
inline constexpr uint16_t kBlueWord = 0xF00F;

// The sizes of the standard firmware's ARGB4444 pictures.
struct PictureSize {
    uint32_t width;
    uint32_t height;
};

std::vector<uint8_t> SolidPng(PictureSize size, const Rgba& colour);

// A firmware listing pictures 7 (11 x 7), 3 (100 x 50) and 12 (176 x 132) in that row order,
// then picture 41 in format 0x565, then 3 again; correct checksums.
tessel::fixtures::FirmwareSpec StandardFirmwareSpec();
std::vector<uint8_t> StandardFirmware();

// The colour the preview shows for a pixel word drawn over the grey ground: exact for alpha 0
// and alpha 15.
wxColour OpaqueColourOf(uint16_t word);
wxColour PixelAt(const wxImage& image, int x, int y);
// Whether the two have the same size and the same pixels.
bool SameImage(const wxImage& left, const wxImage& right);
// Entry `item`'s text column in a rendering of the browser, right of its thumbnail, where the
// changed mark is drawn.
wxImage BrowserEntryText(const wxImage& browser, int item);

// Opaque, and different enough from pixel to pixel to tell where each one landed.
uint16_t Opaque(uint32_t x, uint32_t y);
// Picture `id` of the given size whose pixel (x, y) is `word(x, y)`.
tessel::fixtures::PictureSpec Picture(uint32_t id, uint32_t width, uint32_t height,
                                      uint16_t (*word)(uint32_t, uint32_t));
inline const wxColour kGround(128, 128, 128);
