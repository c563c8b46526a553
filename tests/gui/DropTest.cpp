// Files dropped on the window: PNG files, known by their signature, load into the firmware; any
// other file opens as File, Open would open it, unsaved-changes question included.

#include <wx/combobox.h>
#include <wx/dnd.h>
#include <wx/panel.h>

#include "app/FileDropTarget.h"
#include "tests/gui/StandardFirmwareTest.h"

namespace {

// Hands file paths to the window's drop target and checks what becomes of the firmware, the title,
// the marks and the messages. DropOn passes the paths to the target and then runs the pending
// events, in which the window handles them, so results may be checked, and dialogs expected,
// around that one call. Most tests start with the standard firmware open and picture 7 on show;
// the last fixture starts with nothing open and calls the window's DropFiles itself.
class DropTest : public StandardFirmwareTest {
protected:
    // Drops `paths` on `where` as the desktop would, and lets the window handle the drop.
    void DropOn(wxWindow* where, const std::vector<std::string>& paths) {
        // The cast gives null both for a window without a drop target and for one with a target of
        // another type. The ASSERT then leaves DropOn only, not the test that called it.
        auto* target = dynamic_cast<FileDropTarget*>(where->GetDropTarget());
        ASSERT_NE(target, nullptr) << "the window takes no dropped files";
        wxArrayString files;
        for (const std::string& path : paths) {
            files.Add(wxString::FromUTF8(path));
        }
        EXPECT_TRUE(target->AcceptDrop(files));
        // The handling waits in the event queue. Without this call a test would look at the window
        // before the drop had any effect, and an expected dialog would never come up.
        wxTheApp->ProcessPendingEvents();
    }
    void Drop(const std::vector<std::string>& paths) { DropOn(window->Preview(), paths); }

    // Another firmware to drop: only picture 9, 4 x 4.
    std::string OtherFirmware(const std::string& name) {
        // The lambda is called on the spot to build the specification. The standard firmware has
        // no picture 9, so finding that ID alone in the list proves that the other firmware was
        // opened.
        return WriteFirmware(name, tessel::fixtures::BuildFirmware([] {
                                       tessel::fixtures::FirmwareSpec spec;
                                       spec.pictures = {tessel::fixtures::PictureSpec(9, 4, 4)};
                                       return spec;
                                   }())
                                       .bytes);
    }

    void ExpectOtherFirmwareOpen(const std::string& path) const {
        EXPECT_EQ(window->Document().Path(), path);
        EXPECT_EQ(window->GetTitle(), path + " - Tessel v2.0");
        EXPECT_FALSE(window->Document().IsModified());
        // The title and path could change without the lists being refilled, so the Image ID box
        // and the picture on show are checked as well.
        ASSERT_EQ(window->Chooser()->GetCount(), 1u);
        EXPECT_EQ(window->Chooser()->GetValue(), "9");
        EXPECT_EQ(window->CurrentId(), 9u);
    }
};

// ---- One PNG ----

class DropPlaceTest : public DropTest, public ::testing::WithParamInterface<bool> {};

TEST_P(DropPlaceTest, APngLoadsIntoThePictureOnShowAsLoadPngWould) {
    ShowPicture(3);
    // The cast gives both branches of the conditional one type, wxWindow*; the preview and the
    // frame are different classes.
    wxWindow* where = GetParam() ? static_cast<wxWindow*>(window->Preview()) : window;
    DropOn(where, {WritePng("green.png", SolidPng(kSizeOf3, kGreen))});
    EXPECT_TRUE(PictureIsSolid(3, kGreenWord));
    EXPECT_EQ(PreviewCentre(), OpaqueColourOf(kGreenWord));
    EXPECT_EQ(fileQuestions.size(), 1u) << "only the open asked for a file";
    ExpectMarked();
}

// Runs the test for the frame itself and for the preview inside it, so that a PNG is accepted at
// both places. The lambda turns the flag into a readable test name.
INSTANTIATE_TEST_SUITE_P(Drop, DropPlaceTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& place) {
                             return place.param ? "OnThePreview" : "OnTheFrame";
                         });

TEST_F(DropTest, APngIsKnownByItsContentNotItsName) {
    // The size is that of picture 7, the one on show, so the file's name is the only unusual thing
    // about this drop.
    Drop({WritePng("picture.bin", SolidPng(kSizeOf7, kRed))});
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
    ExpectMarked();
}

TEST_F(DropTest, ARefusedPngSaysWhyAndChangesNothing) {
    const std::vector<uint8_t> before = FirmwareBytes();
    // The PNG would fit picture 3, but a single PNG goes to the picture on show: 100 × 50 does not
    // fit the 11 × 7 of picture 7, and no other picture is tried.
    const std::string path = WritePng("wrong.png", SolidPng(kSizeOf3, kRed));
    wxTEST_DIALOG(Drop({path}), ExpectOops(path + " is not the right size!"));
    EXPECT_EQ(FirmwareBytes(), before);
    ExpectUnmarked();
}

// ---- Several PNGs ----

TEST_F(DropTest, SeveralPngsLoadAsALoadAllRunOverThem) {
    const std::vector<std::string> pngs = {WritePng("pic7.png", SolidPng(kSizeOf7, kRed)),
                                           WritePng("pic3.png", SolidPng(kSizeOf3, kGreen)),
                                           WritePng("pic12.png", SolidPng(kSizeOf12, kBlue))};
    Drop(pngs);
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
    EXPECT_TRUE(PictureIsSolid(3, kGreenWord));
    EXPECT_TRUE(PictureIsSolid(12, kBlueWord));
    // The run replaces pictures 3 and 12 as well, yet picture 7 stays on show, so the preview
    // turns red.
    EXPECT_EQ(PreviewCentre(), OpaqueColourOf(kRedWord));
    // The dropped files take the place of the folder Load All would ask for.
    EXPECT_TRUE(folderQuestions.empty());
    ExpectMarked();
}

// Names that address no picture are passed over, as the folder run passes them over.
TEST_F(DropTest, SeveralPngsWithoutAnIdInTheirNameArePassedOver) {
    // Only pic7.png names a picture. The start of picture.png and the digit at the end of
    // green3.png are not enough, although both files have the size of picture 3 and would turn it
    // green if they were taken.
    Drop({WritePng("pic7.png", SolidPng(kSizeOf7, kRed)),
          WritePng("picture.png", SolidPng(kSizeOf3, kGreen)),
          WritePng("green3.png", SolidPng(kSizeOf3, kGreen))});
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
    EXPECT_FALSE(PictureIsSolid(3, kGreenWord));
    ExpectMarked();
}

// The run goes in the order of the drop and stops at the first file refused; what it replaced
// before stays and is marked.
TEST_F(DropTest, SeveralPngsStopAtTheFirstRefusedAndKeepWhatWentBefore) {
    // The name sends the file to picture 3, while its size is that of picture 7, so it is refused
    // in the middle of the run.
    const std::string wrong = WritePng("pic3.png", SolidPng(kSizeOf7, kGreen));
    wxTEST_DIALOG(Drop({WritePng("pic7.png", SolidPng(kSizeOf7, kRed)), wrong,
                        WritePng("pic12.png", SolidPng(kSizeOf12, kBlue))}),
                  ExpectRunStopped(wrong + " is not the right size!"));
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
    // The third file is valid and would have loaded, so an unchanged picture 12 shows that the run
    // stopped and did not merely skip the refused file.
    EXPECT_FALSE(PictureIsSolid(12, kBlueWord)) << "the run went on after the refused file";
    ExpectMarked();
}

TEST_F(DropTest, SeveralPngsRefusedAtTheFirstChangeNothing) {
    const std::vector<uint8_t> before = FirmwareBytes();
    const std::string wrong = WritePng("pic7.png", SolidPng(kSizeOf3, kGreen));
    // The refused file comes first this time. The valid pic3.png behind it must not load, so the
    // bytes stay equal and no mark appears.
    wxTEST_DIALOG(Drop({wrong, WritePng("pic3.png", SolidPng(kSizeOf3, kGreen))}),
                  ExpectRunStopped(wrong + " is not the right size!"));
    EXPECT_EQ(FirmwareBytes(), before);
    ExpectUnmarked();
}

// ---- A firmware ----

TEST_F(DropTest, AFirmwareOpensWithoutAQuestionWhenNothingIsUnsaved) {
    const std::string other = OtherFirmware("other.png");  // a firmware, whatever its name
    Drop({other});
    ExpectOtherFirmwareOpen(other);
    EXPECT_EQ(fileQuestions.size(), 1u) << "only the first open asked for a file";
}

// One answer to the unsaved-changes question together with what has to follow from it.
struct UnsavedAnswer {
    const char* name;
    int answer;
    // Whether the dropped firmware replaces the held one.
    bool opens;
    // Whether the file of the held firmware is written before that.
    bool saves;
};

// GoogleTest finds this function by the type of its argument and uses it to print the parameter by
// name; otherwise it would show the raw bytes of the struct.
void PrintTo(const UnsavedAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

class DropOverUnsavedTest : public DropTest, public ::testing::WithParamInterface<UnsavedAnswer> {};

TEST_P(DropOverUnsavedTest, AFirmwareAsksAboutUnsavedChangesAsFileOpenDoes) {
    LoadPng(WritePng("red.png", SolidPng(kSizeOf7, kRed)));
    // Without an unsaved change no question would come up, and the expected dialog below would
    // fail for the wrong reason.
    ASSERT_TRUE(window->Document().IsModified());
    // Read before the drop, since answering Yes rewrites this very file.
    const std::vector<uint8_t> onDisk = tessel::fixtures::ReadFile(firmwarePath);
    const std::string other = OtherFirmware("other.bin");

    wxTEST_DIALOG(Drop({other}), ExpectSaveQuestion("Save before opening?", GetParam().answer));

    if (GetParam().opens) {
        ExpectOtherFirmwareOpen(other);
    } else {
        // After Cancel the held firmware is still open with its red picture, and the change still
        // counts as unsaved.
        EXPECT_TRUE(PictureIsSolid(7, kRedWord));
        ExpectMarked();
    }
    // What the held firmware's file holds now: saved with the red picture, or untouched.
    const std::vector<uint8_t> afterwards = tessel::fixtures::ReadFile(firmwarePath);
    // Both directions are checked: the bytes must differ after Yes and must be the same after No
    // and Cancel, so a save nobody asked for fails as well.
    EXPECT_EQ(afterwards != onDisk, GetParam().saves);
}

// No is the case that tells the two flags apart: the other firmware opens, but the changes are not
// written.
INSTANTIATE_TEST_SUITE_P(Drop, DropOverUnsavedTest,
                         ::testing::Values(UnsavedAnswer{"Yes", wxID_YES, true, true},
                                           UnsavedAnswer{"No", wxID_NO, true, false},
                                           UnsavedAnswer{"Cancel", wxID_CANCEL, false, false}));

TEST_F(DropTest, AFirmwareTheModelRefusesIsReportedAndTheHeldOneStays) {
    // The content lacks the PNG signature, so the file is taken for a firmware, and its 100 bytes
    // are then too few for one.
    const std::string bad = WriteFirmware("bad.bin", std::vector<uint8_t>(100, 0));
    wxTEST_DIALOG(Drop({bad}),
                  ExpectOops("Invalid firmware! File doesn't meet minimum length requirements!"));
    EXPECT_EQ(window->Document().Path(), firmwarePath);
    EXPECT_TRUE(window->Document().HasFirmware());
    ExpectUnmarked();
}

TEST_F(DropTest, AFileThatCannotBeReadIsReported) {
    // Nothing was written at this path, so there is no signature to read; the drop ends in the
    // message for a file that cannot be opened.
    wxTEST_DIALOG(Drop({PathFor("gone.bin")}), ExpectOops("Couldn't open the selected file."));
    EXPECT_EQ(window->Document().Path(), firmwarePath);
}

// ---- Mixed drops, and nothing open ----

TEST_F(DropTest, AFirmwareTogetherWithOtherFilesIsRefused) {
    const std::vector<uint8_t> before = FirmwareBytes();
    // The PNG comes first and fits picture 7, so it would load if the files were handled one by
    // one. The unchanged bytes show that the drop is judged as a whole beforehand.
    wxTEST_DIALOG(Drop({WritePng("pic7.png", SolidPng(kSizeOf7, kRed)), OtherFirmware("o.bin")}),
                  ExpectOops("Drop either one firmware or PNG files only."));
    EXPECT_EQ(window->Document().Path(), firmwarePath);
    EXPECT_EQ(FirmwareBytes(), before);
    ExpectUnmarked();
}

class DropWithoutFirmwareTest : public WindowTest {};

TEST_F(DropWithoutFirmwareTest, PngsSayThereIsNothingToLoadIntoAndAFirmwareOpens) {
    const std::string png = PathFor("pic7.png");
    tessel::fixtures::WriteFile(png, SolidPng(kSizeOf7, kRed));
    const char* message = "No firmware is open. Open a firmware before loading PNG files into it.";
    // The vector is a temporary that lives until the end of the full expression, long enough for
    // the array to copy the strings from it. DropFiles is called directly, so no pending events
    // have to be run.
    wxTEST_DIALOG(window->DropFiles(wxArrayString(1, std::vector<wxString>{png}.data())),
                  ExpectOops(message));
    // Two files take the way of a run rather than of a single load, and have to give the same
    // message.
    wxTEST_DIALOG(window->DropFiles(wxArrayString(2, std::vector<wxString>{png, png}.data())),
                  ExpectOops(message));
    EXPECT_FALSE(window->Document().IsModified());

    const std::string firmware = WriteFirmware("firmware.bin", StandardFirmware());
    // The same window opens a firmware after both refusals, so these left nothing behind that
    // would block it.
    window->DropFiles(wxArrayString(1, std::vector<wxString>{firmware}.data()));
    EXPECT_TRUE(window->Document().HasFirmware());
    EXPECT_EQ(window->GetTitle(), firmware + " - Tessel v2.0");
}

}  // namespace
