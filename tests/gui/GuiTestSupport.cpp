/*
 * Drives the program's main window from tests with nobody at the screen. WindowTest gives a test a
 * temporary folder, its own settings file and a fresh window, whose file and folder questions are
 * recorded and answered from queues the test fills beforehand. Menu commands and picture choices
 * are sent as events that are handled before the helper returns, so an answer must be queued
 * before the command that asks for it. Message boxes are matched against an ExpectMessage, and a
 * dialog that nothing expects fails the test and is cancelled. The rest builds firmware and PNG
 * input and compares colours and images.
 */
#include "tests/gui/GuiTestSupport.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include <wx/combobox.h>
#include <wx/fileconf.h>
#include <wx/modalhook.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include "app/StatusBar.h"
#include "pixels/Argb4444.h"
#include "tests/fixtures/PngWriter.h"

namespace {

// The default-button bits are part of the mask, so a box with the right buttons but the wrong
// default fails too.
constexpr long kButtonStyles = wxOK | wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxCANCEL_DEFAULT;
constexpr long kIconStyles =
    wxICON_EXCLAMATION | wxICON_ERROR | wxICON_QUESTION | wxICON_INFORMATION | wxICON_NONE;

// wxWidgets asks the hook registered last first, so this one, registered before the tests run,
// sees the dialogs no later hook has answered. Returning anything but wxID_NONE from Enter keeps
// the dialog from being shown, so the run does not wait on a box nobody will close.
class UnexpectedDialogGuard : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        wxString what = dialog->GetTitle();
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            what = box->GetTitle() + ": " + box->GetMessage();
        }
        ADD_FAILURE() << "Unexpected dialog: " << what.ToStdString();
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// The answer prepared for a path question; a question nobody prepared for fails the test and is
// cancelled.
wxString NextAnswer(std::deque<wxString>& answers, const char* kind, const wxString& message) {
    if (answers.empty()) {
        ADD_FAILURE() << "Unexpected " << kind << " question: " << message.ToStdString();
        return wxString();
    }
    const wxString answer = answers.front();
    answers.pop_front();
    return answer;
}

}  // namespace

void GTestModalHook::ReportFailure(const wxString& message) {
    ADD_FAILURE() << message.ToStdString();
}

ExpectMessage::ExpectMessage(const wxString& message, const wxString& caption, long buttons,
                             int answer)
    : m_message(message), m_caption(caption), m_buttons(buttons), m_answer(answer) {}

// The checks are EXPECTs, so one mismatch does not hide the next, and the prepared answer is
// returned even after a failure: the window carries on as if that button had been pressed.
int ExpectMessage::OnInvoked(wxMessageDialog* dialog) const {
    EXPECT_EQ(dialog->GetMessage().ToStdString(), m_message.ToStdString());
    EXPECT_EQ(dialog->GetTitle().ToStdString(), m_caption.ToStdString());
    EXPECT_EQ(dialog->GetMessageDialogStyle() & kButtonStyles, m_buttons)
        << "buttons of \"" << m_message.ToStdString() << "\"";
    // Left to the toolkit, the icon is information's, or a question's where the box asks.
    const long icon = dialog->GetMessageDialogStyle() & kIconStyles;
    if (m_error) {
        EXPECT_EQ(icon, wxICON_ERROR) << "icon of \"" << m_message.ToStdString() << "\"";
    } else {
        // wxICON_WARNING is the same bit as wxICON_EXCLAMATION in the mask. A question,
        // information or no icon at all passes here.
        EXPECT_EQ(icon & (wxICON_ERROR | wxICON_WARNING), 0)
            << "\"" << m_message.ToStdString() << "\" is not shown as an error or a warning";
    }
    // Without WithDetail the extended message is not compared at all. The separate flag lets a
    // test also demand an empty detail.
    if (m_checkDetail) {
        EXPECT_EQ(dialog->GetExtendedMessage().ToStdString(), m_detail.ToStdString())
            << "detail of \"" << m_message.ToStdString() << "\"";
    }
    if (!m_labels.empty()) {
        // GTK gives the labels with its own mark of a mnemonic, the underscore.
        std::vector<std::string> expected;
        // Taken by value because Replace changes the string: "&Save" is compared as "_Save" while
        // m_labels keeps the original.
        for (wxString label : m_labels) {
            label.Replace("&", "_");
            expected.push_back(label.ToStdString());
        }
        // The number of labels picks the kind of box: two are OK and Cancel, otherwise Yes, No and
        // Cancel, in the order the WithLabels overloads store them.
        const std::vector<std::string> shown =
            m_labels.size() == 2 ? std::vector<std::string>{dialog->GetOKLabel().ToStdString(),
                                                            dialog->GetCancelLabel().ToStdString()}
                                 : std::vector<std::string>{dialog->GetYesLabel().ToStdString(),
                                                            dialog->GetNoLabel().ToStdString(),
                                                            dialog->GetCancelLabel().ToStdString()};
        EXPECT_EQ(shown, expected) << "buttons of \"" << m_message.ToStdString() << "\"";
    }
    return m_answer;
}

// Like the other modifiers, this changes a copy and returns it, so calls can be chained and a
// shared expectation stays as it was.
ExpectMessage ExpectMessage::WithDetail(const wxString& detail) const {
    ExpectMessage expectation = *this;
    expectation.m_checkDetail = true;
    expectation.m_detail = detail;
    return expectation;
}

ExpectMessage ExpectMessage::WithLabels(const wxString& yes, const wxString& no,
                                        const wxString& cancel) const {
    ExpectMessage expectation = *this;
    expectation.m_labels = {yes, no, cancel};
    return expectation;
}

ExpectMessage ExpectMessage::WithLabels(const wxString& ok, const wxString& cancel) const {
    ExpectMessage expectation = *this;
    expectation.m_labels = {ok, cancel};
    return expectation;
}

ExpectMessage ExpectMessage::AsError() const {
    ExpectMessage expectation = *this;
    expectation.m_error = true;
    return expectation;
}

wxString ExpectMessage::GetDefaultDescription() const {
    return "message box \"" + m_caption + ": " + m_message + "\"";
}

ExpectMessage ExpectOops(const wxString& message) {
    return ExpectMessage(message, texts::kOopsCaption).AsError();
}

// The wxNO_DEFAULT bit is compared as well, so a box that would start on Yes does not match.
ExpectMessage ExpectRunStopped(const wxString& message, int answer) {
    return ExpectMessage(message, texts::kOopsCaption, wxYES_NO | wxNO_DEFAULT, answer).AsError();
}

ExpectMessage ExpectSaveQuestion(const wxString& caption, int answer) {
    return ExpectMessage(texts::kSaveQuestion, caption, wxYES_NO | wxCANCEL, answer);
}

bool operator==(const FileQuestion& left, const FileQuestion& right) {
    return left.message == right.message && left.defaultName == right.defaultName &&
           left.wildcard == right.wildcard && left.flags == right.flags &&
           left.folder == right.folder;
}

// Google Test finds this by the argument's type and uses it when a comparison fails; a field added
// to operator== should be printed here too, or two unequal questions could look alike.
void PrintTo(const FileQuestion& question, std::ostream* out) {
    *out << "{\"" << question.message.ToStdString() << "\", \""
         << question.defaultName.ToStdString() << "\", \"" << question.wildcard.ToStdString()
         << "\", flags " << question.flags << ", in \"" << question.folder.ToStdString() << "\"}";
}

bool operator==(const FolderQuestion& left, const FolderQuestion& right) {
    return left.message == right.message && left.style == right.style &&
           left.folder == right.folder;
}

void PrintTo(const FolderQuestion& question, std::ostream* out) {
    *out << "{\"" << question.message.ToStdString() << "\", style " << question.style << ", in \""
         << question.folder.ToStdString() << "\"}";
}

// Static because wxWidgets keeps the pointer after Register. Call it once: registering the same
// hook again trips a wx assert.
void InstallUnexpectedDialogGuard() {
    static UnexpectedDialogGuard guard;
    guard.Register();
}

// The order matters: the folder names the settings file, and the settings must be in place before
// the window is constructed. A failed ASSERT ends SetUp early and skips the test body, but
// TearDown still runs, possibly with no window.
void WindowTest::SetUp() {
#ifdef _WIN32
    // The Windows build's tests run one at a time under Wine: the process and a count name it.
    static int made = 0;
    const std::filesystem::path made_folder =
        std::filesystem::temp_directory_path() /
        ("tessel-gui-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++made));
    // A folder left by an earlier process with the same id would make create_directory return
    // false.
    std::filesystem::remove_all(made_folder);
    ASSERT_TRUE(std::filesystem::create_directory(made_folder));
    folder = made_folder.u8string();
#else
    // A writable array, since mkdtemp puts the chosen name over the X characters in place.
    char pattern[] = "/tmp/tessel-gui-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
#endif
    // Every test starts from the default view choices and an empty list of recent files, and
    // leaves the user's own settings alone. The file stands beside the test's folder, which holds
    // only what the window writes.
    delete wxConfigBase::Set(new wxFileConfig("tessel-gui-test", wxEmptyString, folder + ".conf",
                                              wxEmptyString, wxCONFIG_USE_LOCAL_FILE));
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    window->Show(true);
}

// The window goes first, while the test's settings are still installed, so nothing written during
// its destruction can reach the user's own. Deleting the wxFileConfig flushes it to disk, so the
// .conf file is removed only after that.
void WindowTest::TearDown() {
    Adopt(nullptr);
    delete wxConfigBase::Set(nullptr);
    std::filesystem::remove_all(folder);
    std::filesystem::remove(folder + ".conf");
    EXPECT_TRUE(fileAnswers.empty()) << "a file question that was prepared was never asked";
    EXPECT_TRUE(folderAnswers.empty()) << "a folder question that was prepared was never asked";
}

// Replaces the window under test, or just disposes of it when given null. Destroy on a frame only
// queues it, and a window the test has closed is already in that queue, so it is not destroyed
// twice.
void WindowTest::Adopt(MainWindow* replacement) {
    if (window != nullptr && !WindowClosed()) {
        window->Destroy();
    }
    wxTheApp->ProcessIdle();  // deletes the windows handed over for deletion
    window = replacement;
    if (window == nullptr) {
        return;
    }
    PathQuestions questions;
    // The lambdas hold this, which works because TearDown destroys the window before the fixture
    // goes away. A question is recorded before it is answered, so an unexpected one is in the list
    // too.
    questions.chooseFile = [this](const wxString& message, const wxString& startFolder,
                                  const wxString& defaultName, const wxString& wildcard,
                                  int flags) {
        fileQuestions.push_back({message, defaultName, wildcard, flags, startFolder});
        return NextAnswer(fileAnswers, "file", message);
    };
    questions.chooseFolder = [this](const wxString& message, const wxString& startFolder,
                                    long style) {
        folderQuestions.push_back({message, style, startFolder});
        return NextAnswer(folderAnswers, "folder", message);
    };
    window->SetPathQuestions(questions);
}

std::string WindowTest::PathFor(const std::string& name) const {
    return folder + "/" + name;
}

std::string WindowTest::WriteFirmware(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = PathFor(name);
    tessel::fixtures::WriteFile(path, bytes);
    return path;
}

void WindowTest::AnswerNextFileQuestion(const std::string& path) {
    fileAnswers.push_back(wxString::FromUTF8(path));
}

void WindowTest::AnswerNextFolderQuestion(const std::string& path) {
    folderAnswers.push_back(wxString::FromUTF8(path));
}

// If the Open item is disabled, nothing is asked and the answer stays queued; a later file
// question would take it, or else TearDown reports it.
void WindowTest::Open(const std::string& path) {
    AnswerNextFileQuestion(path);
    Command(ID_OPEN);
}

void WindowTest::OpenPictures(const std::vector<tessel::fixtures::PictureSpec>& pictures) {
    tessel::fixtures::FirmwareSpec spec;
    spec.pictures = pictures;
    Open(WriteFirmware("firmware.bin", tessel::fixtures::BuildFirmware(spec).bytes));
    EXPECT_TRUE(window->Document().HasFirmware()) << "the firmware was refused";
}

void WindowTest::LoadPng(const std::string& path) {
    AnswerNextFileQuestion(path);
    Command(ID_LOAD_PNG);
}

// The PNG takes its size from the window's own fields, so it matches the picture on show. An
// ASSERT that fails here leaves only this helper, not the test that called it.
void WindowTest::EditPictureOnShow() {
    unsigned long width = 0;
    unsigned long height = 0;
    ASSERT_TRUE(window->WidthField()->GetValue().ToULong(&width));
    ASSERT_TRUE(window->HeightField()->GetValue().ToULong(&height));
    const std::string path = PathFor("edit.png");
    tessel::fixtures::WriteFile(
        path, SolidPng({static_cast<uint32_t>(width), static_cast<uint32_t>(height)}, kRed));
    LoadPng(path);
    // Read by now; gone so that the test's folder holds only what the window wrote.
    std::filesystem::remove(path);
}

// False means the item was disabled and no event was sent; true says nothing about how the handler
// fared.
bool WindowTest::Command(int id) {
    if (!MenuEnabled(id)) {
        return false;
    }
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    window->ProcessWindowEvent(event);
    return true;
}

// GTK asks for the items' states before it opens a menu or runs a shortcut; so do these.
bool WindowTest::MenuEnabled(int id) {
    window->UpdateWindowUI();
    return window->GetMenuBar()->IsEnabled(id);
}

bool WindowTest::MenuChecked(int id) {
    window->UpdateWindowUI();
    return window->GetMenuBar()->IsChecked(id);
}

// Does by hand what the toolkit does on a click: flips the mark first, then sends the event with
// the new state. For an unchecked item that is Check(id, true) and an event whose int is 1.
// Command would not do, as it neither flips the mark nor sets the int.
void WindowTest::ToggleCheck(int id) {
    ASSERT_TRUE(MenuEnabled(id)) << "item " << id << " is disabled";
    wxMenuBar* menus = window->GetMenuBar();
    const bool checked = !MenuChecked(id);
    menus->Check(id, checked);
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(window);
    event.SetInt(checked ? 1 : 0);
    window->ProcessWindowEvent(event);
}

wxString WindowTest::StatusText(int field) const {
    return window->Status()->GetStatusText(field);
}

// The chooser's own selection is not changed here; the index and text reach the handlers through
// the event alone.
void WindowTest::ChooseItem(int item) {
    PictureChooser* chooser = window->Chooser();
    wxCommandEvent selection(wxEVT_COMBOBOX, chooser->GetId());
    selection.SetEventObject(chooser);
    selection.SetInt(item);
    selection.SetString(chooser->GetString(item));
    chooser->ProcessWindowEvent(selection);
}

// FindString gives the first match, so where an id is listed twice the second entry has to be
// reached with ChooseItem.
void WindowTest::ShowPicture(uint32_t id) {
    const int item = window->Chooser()->FindString(wxString::Format("%u", id));
    ASSERT_NE(item, wxNOT_FOUND) << "picture " << id << " is not listed";
    ChooseItem(item);
}

// Only compares the pointer with the deletion queue. It holds from the closing until the next idle
// pass deletes the window, after which the pointer is no longer in the queue.
bool WindowTest::WindowClosed() const {
    return wxPendingDelete.Member(window);
}

// Captured by value because the factory is kept after this call returns. Every progress it makes
// gets its own copy of the action, so the action can run once in each run.
void WindowTest::DuringRuns(std::function<void()> action, bool dialog) {
    window->SetRunProgress([action, dialog](const wxString& title) {
        return std::make_unique<ActingProgress>(action,
                                                dialog ? DesktopRunProgress()(title) : nullptr);
    });
}

ActingProgress::ActingProgress(std::function<void()> during, std::unique_ptr<RunProgress> shown)
    : m_during(std::move(during)), m_shown(std::move(shown)) {}

// The shown dialog is asked before the action runs, so the action cannot alter what this call
// returns; without a dialog the run always goes on. The action waits for a call with done equal to
// 1.
bool ActingProgress::Update(size_t done, size_t total) {
    const bool goOn = !m_shown || m_shown->Update(done, total);
    if (done == 1 && m_during) {
        // Emptied before it is called, so an action that leads back into Update does not start
        // itself again.
        std::exchange(m_during, nullptr)();
    }
    return goOn;
}

std::vector<uint8_t> SolidPng(PictureSize size, const Rgba& colour) {
    // Widening the width first keeps the product from wrapping at 32 bits where size_t is larger.
    return tessel::fixtures::EncodeRgbaPng(
        size.width, size.height, std::vector<Rgba>(size_t{size.width} * size.height, colour));
}

// The ids are out of order and 3 appears twice with the same size, so tests can cover unsorted and
// repeated ids.
tessel::fixtures::FirmwareSpec StandardFirmwareSpec() {
    using tessel::fixtures::PictureSpec;
    tessel::fixtures::FirmwareSpec spec;
    spec.pictures = {PictureSpec(7, 11, 7), PictureSpec(3, 100, 50), PictureSpec(12, 176, 132),
                     PictureSpec(41, 20, 20, 0x565), PictureSpec(3, 100, 50)};
    spec.correctChecksums = true;
    return spec;
}

std::vector<uint8_t> StandardFirmware() {
    return tessel::fixtures::BuildFirmware(StandardFirmwareSpec()).bytes;
}

// The alpha of the word is dropped, so two words that differ only in alpha give the same colour.
wxColour OpaqueColourOf(uint16_t word) {
    const tessel::Argb8 channels = tessel::DecodeArgb4444(word);
    return wxColour(channels.red, channels.green, channels.blue);
}

wxColour PixelAt(const wxImage& image, int x, int y) {
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// Sizes are compared first, so std::equal does not run past the end of a smaller right image. The
// data is three bytes a pixel; an alpha channel is not compared.
bool SameImage(const wxImage& left, const wxImage& right) {
    return left.GetSize() == right.GetSize() &&
           std::equal(left.GetData(), left.GetData() + left.GetWidth() * left.GetHeight() * 3,
                      right.GetData());
}

// Cuts one row from x 76 to the right edge. Item 2 covers y 144 to 215, and a browser 300 wide
// gives a strip 224 wide. Both numbers must follow the browser's layout.
wxImage BrowserEntryText(const wxImage& browser, int item) {
    const int height = 72;
    return browser.GetSubImage(wxRect(76, item * height, browser.GetWidth() - 76, height));
}

// A pattern that shows shifted or swapped pixels. At x 18, y 5 the digits are F, 2, 5 and 1, so
// the word is 0xF251, while x 2, y 5 gives 0xF250. Words do repeat: x 2, y 21 is 0xF251 again.
uint16_t Opaque(uint32_t x, uint32_t y) {
    return static_cast<uint16_t>(0xF000 | (x % 16) << 8 | (y % 16) << 4 | ((x / 16 + y / 16) % 16));
}

tessel::fixtures::PictureSpec Picture(uint32_t id, uint32_t width, uint32_t height,
                                      uint16_t (*word)(uint32_t, uint32_t)) {
    tessel::fixtures::PictureSpec picture(id, width, height);
    // Rows are the outer loop, so with width 20 the word for x 3, y 2 is pushed after 43 others.
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            picture.words.push_back(word(x, y));
        }
    }
    return picture;
}
