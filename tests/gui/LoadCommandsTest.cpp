// File, Load PNG and File, Load All PNGs: the questions, the pictures they replace, the title
// mark and the redrawn preview, and every refusal leaving the firmware as it was.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include "app/StatusBar.h"
#include "tests/gui/StandardFirmwareTest.h"

namespace {

constexpr const char* kNothingToLoad =
    "Couldn't find PNG files to load!\nMake sure they're named \"picXXXXX.png\" where XXXXX is "
    "the image's ID in the firmware.";

std::vector<uint8_t> NotAPng() {
    const std::string text = "This is a text file with a .png name.";
    return std::vector<uint8_t>(text.begin(), text.end());
}

class LoadCommandsTest : public StandardFirmwareTest {
protected:
    void LoadAllPngs(const std::string& chosenFolder) {
        AnswerNextFolderQuestion(chosenFolder);
        Command(ID_LOAD_ALL_PNGS);
    }
};

// ---- Load PNG ----

TEST_F(LoadCommandsTest, LoadPngReplacesThePictureOnShowAndMarksTheTitle) {
    const wxColour before = PreviewCentre();
    ASSERT_NE(before, OpaqueColourOf(kRedWord));
    LoadPng(WritePng("red.png", SolidPng(kSizeOf7, kRed)));

    ASSERT_EQ(fileQuestions.size(), 2u);  // the open, then this one
    EXPECT_EQ(fileQuestions[1],
              (FileQuestion{"Open a PNG:", "PNG", "PNG file (*.png)|*.png;*.PNG|All files (*)|*",
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR}));
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
    EXPECT_EQ(PreviewCentre(), OpaqueColourOf(kRedWord));
    ExpectMarked();
}

TEST_F(LoadCommandsTest, EveryPngQuestionListsUpperCaseNamesAndOffersAllFiles) {
    const struct {
        const char* command;
        int id;
    } questions[] = {{"Load PNG", ID_LOAD_PNG},
                     {"Load PNG to Fit", ID_LOAD_PNG_TO_FIT},
                     {"Export PNG", ID_EXPORT_PNG}};
    for (const auto& question : questions) {
        AnswerNextFileQuestion("");
        ASSERT_TRUE(Command(question.id)) << question.command;
        EXPECT_EQ(fileQuestions.back().wildcard, "PNG file (*.png)|*.png;*.PNG|All files (*)|*")
            << question.command;
    }
    // What the dialog now offers loads like any other PNG.
    LoadPng(WritePng("RED.PNG", SolidPng(kSizeOf7, kRed)));
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
}

TEST_F(LoadCommandsTest, LoadPngReplacesOnlyThePictureOnShow) {
    ShowPicture(3);
    const std::vector<uint8_t> before = FirmwareBytes();
    LoadPng(WritePng("green.png", SolidPng(kSizeOf3, kGreen)));

    EXPECT_TRUE(PictureIsSolid(3, kGreenWord));
    EXPECT_EQ(PreviewCentre(), OpaqueColourOf(kGreenWord));
    // Only picture 3's pixel words differ.
    const std::vector<uint8_t> after = FirmwareBytes();
    const auto* pixels = window->Document().Firmware()->GetImage(3)->pixels;
    const size_t first = static_cast<size_t>(pixels - window->Document().Firmware()->m_data.get());
    const size_t end = first + size_t{kSizeOf3.width} * kSizeOf3.height * 2;
    for (size_t i = 0; i < after.size(); ++i) {
        if (i < first || i >= end) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i;
        }
    }
    ExpectMarked();
}

struct RefusedPng {
    const char* name;
    std::function<std::vector<uint8_t>()> bytes;  // nothing: the file is not written at all
    std::function<std::string(const std::string& path)> message;
};

void PrintTo(const RefusedPng& refused, std::ostream* out) {
    *out << refused.name;
}

const RefusedPng kRefusedForPictureSeven[] = {
    {"wider",
     [] {
         return SolidPng({12, 7}, kRed);
     },
     [](const std::string& path) { return path + " is not the right size!"; }},
    {"taller",
     [] {
         return SolidPng({11, 8}, kRed);
     },
     [](const std::string& path) { return path + " is not the right size!"; }},
    {"text", NotAPng, [](const std::string& path) { return path + " is an invalid PNG file!"; }},
    {"short",
     [] {
         return std::vector<uint8_t>{0x89, 'P', 'N', 'G'};
     },
     [](const std::string& path) { return path + " is an invalid PNG file!"; }},
    {"missing", nullptr, [](const std::string& path) { return "Could not open " + path + "!"; }},
};

class RefusedLoadPngTest : public LoadCommandsTest,
                           public ::testing::WithParamInterface<RefusedPng> {};

TEST_P(RefusedLoadPngTest, ShowsItsMessageAndChangesNothing) {
    const std::string path = pngFolder + "/" + GetParam().name + ".png";
    if (GetParam().bytes) {
        WritePng(GetParam().name + std::string(".png"), GetParam().bytes());
    }
    const std::vector<uint8_t> before = FirmwareBytes();
    const wxColour previewBefore = PreviewCentre();

    wxTEST_DIALOG(LoadPng(path), ExpectOops(GetParam().message(path)));

    EXPECT_EQ(FirmwareBytes(), before);
    EXPECT_EQ(PreviewCentre(), previewBefore);
    ExpectUnmarked();
}

INSTANTIATE_TEST_SUITE_P(LoadPng, RefusedLoadPngTest, ::testing::ValuesIn(kRefusedForPictureSeven));

TEST_F(LoadCommandsTest, LoadPngRefusalKeepsAnEarlierMark) {
    LoadPng(WritePng("red.png", SolidPng(kSizeOf7, kRed)));
    const std::string wrong = WritePng("wrong.png", SolidPng(kSizeOf3, kBlue));
    wxTEST_DIALOG(LoadPng(wrong), ExpectOops(wrong + " is not the right size!"));
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
    ExpectMarked();
}

// ---- Load PNG to Fit, and the colour conversion ----

TEST_F(LoadCommandsTest, APngOfTheWrongSizeNamesTheCommandThatScalesItAndThatCommandDoes) {
    const std::string twice = WritePng("twice.png", SolidPng({22, 14}, kRed));
    wxTEST_DIALOG(LoadPng(twice),
                  ExpectOops(twice + " is not the right size!")
                      .WithDetail(wxString::FromUTF8(
                          "The PNG is 22 \u00D7 14 pixels; the picture is 11 \u00D7 7. File, "
                          "Load PNG to Fit... scales it to the picture.")));
    EXPECT_FALSE(PictureIsSolid(7, kRedWord));

    // Contained (the default way) at the same proportions fills the picture.
    AnswerNextFileQuestion(twice);
    Command(ID_LOAD_PNG_TO_FIT);
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
    ExpectMarked();
    EXPECT_TRUE(MenuChecked(ID_FIT_WAY_FIRST + 1));

    // Contained at other proportions: transparent borders above and below.
    ShowPicture(3);
    Command(ID_FIT_WAY_FIRST + 1);
    const std::string square = WritePng("square.png", SolidPng({50, 50}, kGreen));
    AnswerNextFileQuestion(square);
    Command(ID_LOAD_PNG_TO_FIT);
    EXPECT_FALSE(PictureIsSolid(3, kGreenWord));
    const tessel::ImageRecord* three = window->Document().Picture(3);
    EXPECT_EQ(three->PixelWord(50, 25), kGreenWord);
    EXPECT_EQ(three->PixelWord(0, 25) >> 12, 0u) << "the border is transparent";
    // Stretched, the whole picture.
    Command(ID_FIT_WAY_FIRST);
    AnswerNextFileQuestion(square);
    Command(ID_LOAD_PNG_TO_FIT);
    EXPECT_TRUE(PictureIsSolid(3, kGreenWord));
}

// A camera's photograph is far larger than any picture: Load PNG names the command that scales
// it, and that command takes it, up to the limit that its refusal then names.
TEST_F(LoadCommandsTest, LoadPngToFitTakesAPngFarLargerThanAnyPictureUpToItsLimit) {
    const std::string photo = WritePng("photo.png", SolidPng({4096, 64}, kBlue));
    wxTEST_DIALOG(LoadPng(photo),
                  ExpectOops(photo + " is not the right size!")
                      .WithDetail(wxString::FromUTF8(
                          "The PNG is 4096 \u00D7 64 pixels; the picture is 11 \u00D7 7. File, "
                          "Load PNG to Fit... scales it to the picture.")));
    Command(ID_FIT_WAY_FIRST);  // stretched, so that it fills the picture
    AnswerNextFileQuestion(photo);
    Command(ID_LOAD_PNG_TO_FIT);
    EXPECT_TRUE(PictureIsSolid(7, kBlueWord));
    EXPECT_EQ(StatusText(0), "Loaded photo.png into picture 7");

    const std::string beyond = WritePng("beyond.png", SolidPng({16385, 1}, kRed));
    AnswerNextFileQuestion(beyond);
    wxTEST_DIALOG(Command(ID_LOAD_PNG_TO_FIT),
                  ExpectOops(beyond + " is larger than 16384 pixels on a side!")
                      .WithDetail(wxString::FromUTF8(
                          "The PNG is 16385 \u00D7 1 pixels; fitting takes PNGs of up to 16384 "
                          "pixels on a side.")));
    EXPECT_TRUE(PictureIsSolid(7, kBlueWord));
}

TEST_F(LoadCommandsTest, TheColourConversionChosenIsWhatLoadPngWritesAndIsRemembered) {
    // 240 lies between the stored levels 238 (14) and 255 (15): classic lifts it to 15 at every
    // place, nearest takes 14 at every place, ordered and diffusion mix the two.
    const std::string png = WritePng("grey.png", SolidPng(kSizeOf7, {240, 240, 240, 255}));
    LoadPng(png);
    EXPECT_TRUE(PictureIsSolid(7, 0xFFFF));
    EXPECT_TRUE(MenuChecked(ID_DITHER_FIRST)) << "classic is the default";
    const struct {
        int mode;
        bool allFifteen;
        bool allFourteen;
    } modes[] = {{1, false, false}, {2, false, false}, {3, false, true}};
    for (const auto& m : modes) {
        Command(ID_DITHER_FIRST + m.mode);
        LoadPng(png);
        EXPECT_EQ(PictureIsSolid(7, 0xFFFF), m.allFifteen) << "mode " << m.mode;
        EXPECT_EQ(PictureIsSolid(7, 0xFEEE), m.allFourteen) << "mode " << m.mode;
    }
    Adopt(nullptr);
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    EXPECT_TRUE(MenuChecked(ID_DITHER_FIRST + 3)) << "not remembered";
}

TEST_F(LoadCommandsTest, ARunStoppedAtAFileItCannotUseCanGoOnPastSuchFiles) {
    // In name order: pic12.png, pic3.png (the wrong size), pic7.png, pic99.png (no such picture).
    WritePng("pic12.png", SolidPng(kSizeOf12, kBlue));
    const std::string wrong = WritePng("pic3.png", SolidPng({4, 4}, kBlue));
    WritePng("pic7.png", SolidPng(kSizeOf7, kBlue));
    const std::string absent = WritePng("pic99.png", SolidPng({4, 4}, kBlue));
    wxTEST_DIALOG(LoadAllPngs(pngFolder),
                  ExpectRunStopped(wrong + " is not the right size!", wxID_YES),
                  ExpectMessage("Loaded 2 pictures; skipped 2 files.", "Load All PNGs")
                      .WithDetail(wxString::FromUTF8(
                          wrong +
                          " is not the right size! (The PNG is 4 \u00D7 4 pixels; the picture is "
                          "100 \u00D7 50.)\n" +
                          absent +
                          " is trying to overwrite a non-existant image! (The firmware has no "
                          "picture 99.)")));
    EXPECT_TRUE(PictureIsSolid(12, kBlueWord));
    EXPECT_TRUE(PictureIsSolid(7, kBlueWord));
    EXPECT_FALSE(PictureIsSolid(3, kBlueWord));
    EXPECT_EQ(StatusText(0), "Loaded 2 pictures, skipped 2 files");
}

// ---- Load All PNGs ----

TEST_F(LoadCommandsTest, LoadAllReplacesEveryPictureNamedInTheFolder) {
    WritePng("pic7.png", SolidPng(kSizeOf7, kRed));
    WritePng("pic00003.png", SolidPng(kSizeOf3, kGreen));
    // Without an ID: skipped without a word, although each has the size of picture 12.
    WritePng("pic12.old.png", SolidPng(kSizeOf12, kBlue));
    WritePng("picture.png", SolidPng(kSizeOf12, kBlue));
    WritePng("pic12a.png", SolidPng(kSizeOf12, kBlue));
    // Not listed at all.
    WritePng("image12.png", SolidPng(kSizeOf12, kBlue));

    LoadAllPngs(pngFolder);

    ASSERT_EQ(folderQuestions.size(), 1u);
    EXPECT_EQ(folderQuestions[0], (FolderQuestion{"Select a folder:", wxDD_DEFAULT_STYLE, folder}))
        << "the first load starts in the firmware's folder";
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
    EXPECT_TRUE(PictureIsSolid(3, kGreenWord));
    EXPECT_FALSE(PictureIsSolid(12, kBlueWord));
    EXPECT_EQ(PreviewCentre(), OpaqueColourOf(kRedWord));
    ExpectMarked();
}

class AddressingNameTest : public LoadCommandsTest,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(AddressingNameTest, NameAddressesPictureSeven) {
    WritePng(GetParam(), SolidPng(kSizeOf7, kRed));
    LoadAllPngs(pngFolder);
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
    EXPECT_EQ(PreviewCentre(), OpaqueColourOf(kRedWord));
    ExpectMarked();
}

INSTANTIATE_TEST_SUITE_P(LoadAll, AddressingNameTest,
                         ::testing::Values("pic7.png", "pic00007.png", "pic+7.png", "pic 7.png"));

class NameWithoutIdTest : public LoadCommandsTest,
                          public ::testing::WithParamInterface<const char*> {};

// A folder whose only match names no picture: nothing is replaced and nothing is said. The
// firmware does not differ from its file, so nothing is marked unsaved either.
TEST_P(NameWithoutIdTest, IsSkippedSilentlyAndChangesNothing) {
    WritePng(GetParam(), SolidPng(kSizeOf7, kRed));
    const std::vector<uint8_t> before = FirmwareBytes();
    LoadAllPngs(pngFolder);
    EXPECT_EQ(FirmwareBytes(), before);
    ExpectUnmarked();
    EXPECT_EQ(window->Status()->GetStatusText(0), "Loaded 0 pictures");
}

INSTANTIATE_TEST_SUITE_P(LoadAll, NameWithoutIdTest,
                         ::testing::Values("picture.png", "pic.png", "pic7a.png", "pic7.old.png",
                                           "pic4294967296.png"));

struct EmptyFolderCase {
    const char* name;
    std::vector<const char*> files;
};

void PrintTo(const EmptyFolderCase& emptyFolder, std::ostream* out) {
    *out << emptyFolder.name;
}

class NothingToLoadTest : public LoadCommandsTest,
                          public ::testing::WithParamInterface<EmptyFolderCase> {};

TEST_P(NothingToLoadTest, SaysHowToNameTheFilesAndChangesNothing) {
    for (const char* name : GetParam().files) {
        WritePng(name, SolidPng(kSizeOf7, kRed));
    }
    std::filesystem::create_directory(pngFolder + "/pic3.png");  // a folder is not a file
    const std::vector<uint8_t> before = FirmwareBytes();

    wxTEST_DIALOG(LoadAllPngs(pngFolder), ExpectOops(kNothingToLoad));

    EXPECT_EQ(FirmwareBytes(), before);
    ExpectUnmarked();
}

INSTANTIATE_TEST_SUITE_P(LoadAll, NothingToLoadTest,
                         ::testing::Values(EmptyFolderCase{"empty", {}},
                                           EmptyFolderCase{
                                               "others", {"image7.png", "pic7.txt", ".pic7.png"}}));

TEST_F(LoadCommandsTest, LoadAllOverAMissingFolderSaysTheSame) {
    wxLogNull quiet;  // the toolkit's own complaint about the folder
    wxTEST_DIALOG(LoadAllPngs(PathFor("no such folder")), ExpectOops(kNothingToLoad));
    ExpectUnmarked();
}

struct RefusedInRun {
    const char* name;
    std::vector<uint8_t> (*bytes)();
    const char* messageAfterPath;
};

void PrintTo(const RefusedInRun& refused, std::ostream* out) {
    *out << refused.name;
}

class RefusedFirstFileTest : public LoadCommandsTest,
                             public ::testing::WithParamInterface<RefusedInRun> {};

// The run stops at its first file, before anything was replaced: nothing changes.
TEST_P(RefusedFirstFileTest, ShowsItsMessageAndChangesNothing) {
    const std::string path = WritePng(GetParam().name, GetParam().bytes());
    const std::vector<uint8_t> before = FirmwareBytes();
    const wxColour previewBefore = PreviewCentre();

    wxTEST_DIALOG(LoadAllPngs(pngFolder), ExpectRunStopped(path + GetParam().messageAfterPath));

    EXPECT_EQ(FirmwareBytes(), before);
    EXPECT_EQ(PreviewCentre(), previewBefore);
    ExpectUnmarked();
}

INSTANTIATE_TEST_SUITE_P(
    LoadAll, RefusedFirstFileTest,
    ::testing::Values(RefusedInRun{"pic41.png",
                                   [] {
                                       return SolidPng({20, 20}, kRed);
                                   },
                                   " is trying to overwrite a non-semitransparent image!"},
                      RefusedInRun{"pic99.png", [] { return SolidPng(kSizeOf7, kRed); },
                                   " is trying to overwrite a non-existant image!"},
                      RefusedInRun{"pic-1.png", [] { return SolidPng(kSizeOf7, kRed); },
                                   " is trying to overwrite a non-existant image!"},
                      RefusedInRun{"pic7.png", [] { return SolidPng(kSizeOf3, kRed); },
                                   " is not the right size!"},
                      RefusedInRun{"pic3.png", NotAPng, " is an invalid PNG file!"}));

// The file's name says which picture it was to replace; the message keeps its words, and the
// detail says the ID the name was read as.
TEST_F(LoadCommandsTest, ARunStoppedAtAPictureTheFirmwareLacksNamesItsId) {
    const std::string path = WritePng("pic-1.png", SolidPng(kSizeOf7, kRed));
    wxTEST_DIALOG(LoadAllPngs(pngFolder),
                  ExpectRunStopped(path + " is trying to overwrite a non-existant image!")
                      .WithDetail("Loading stopped at pic-1.png. 0 pictures had been replaced "
                                  "before it; Edit, Undo takes them back.\nThe firmware has no "
                                  "picture 4294967295."));
}

// The run goes in the order of the files' names, whatever order the folder lists them in: the
// files are written in reverse name order (by name pic0012, pic03, pic7; the leading zeros make
// the ext4 this was written on list them in yet another order, pic7 first), and the second by
// name has the wrong size.
TEST_F(LoadCommandsTest, RunStoppedByItsSecondFileKeepsTheFirstAndMarksIt) {
    WritePng("pic7.png", SolidPng(kSizeOf7, kBlue));
    const std::string second = WritePng("pic03.png", SolidPng({1, 1}, kBlue));
    WritePng("pic0012.png", SolidPng(kSizeOf12, kBlue));
    ShowPicture(12);
    const wxColour firstBefore = PreviewCentre();
    ASSERT_NE(firstBefore, OpaqueColourOf(kBlueWord));

    wxTEST_DIALOG(LoadAllPngs(pngFolder), ExpectRunStopped(second + " is not the right size!"));

    EXPECT_TRUE(PictureIsSolid(12, kBlueWord));
    EXPECT_FALSE(PictureIsSolid(3, kBlueWord));
    EXPECT_FALSE(PictureIsSolid(7, kBlueWord)) << "the third file was visited";
    // The replaced picture is on show and drawn anew; closing would now ask to save it.
    EXPECT_EQ(PreviewCentre(), OpaqueColourOf(kBlueWord));
    ExpectMarked();
}

// ---- Before any firmware is open ----

class NoFirmwareTest : public WindowTest {};

TEST_F(NoFirmwareTest, LoadCommandsAreRefusedAndADroppedPngSaysThereIsNothingToLoadInto) {
    const char* message = "No firmware is open. Open a firmware before loading PNG files into it.";
    EXPECT_FALSE(Command(ID_LOAD_PNG));
    EXPECT_FALSE(Command(ID_LOAD_ALL_PNGS));
    // A drop has no menu item to be greyed: it says why nothing happens.
    const std::string png = PathFor("pic7.png");
    tessel::fixtures::WriteFile(png, SolidPng({1, 1}, kRed));
    wxArrayString dropped;
    dropped.Add(wxString::FromUTF8(png));
    wxTEST_DIALOG(window->DropFiles(dropped), ExpectOops(message));

    EXPECT_TRUE(fileQuestions.empty());
    EXPECT_TRUE(folderQuestions.empty());
    EXPECT_FALSE(window->Document().IsModified());
    EXPECT_EQ(window->GetTitle(), "Tessel v2.0");
}

}  // namespace
