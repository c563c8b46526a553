// File, Export Theme... and Apply Theme...: a theme file of the marked pictures, placed by content
// in any firmware after the user has seen where each goes, as one step that Undo takes back; a
// hostile or damaged theme refused with nothing changed. File, Export Sheet... and Load Sheet...:
// the listed pictures on one PNG and back, only the painted cells replaced, as one step.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/menu.h>

#include "model/FirmwareLoading.h"
#include "model/PictureWords.h"
#include "pixels/PictureFingerprint.h"
#include "pixels/PictureFormat.h"
#include "pixels/PictureHash.h"
#include "png/PngReader.h"
#include "tests/fixtures/PngWriter.h"
#include "tests/fixtures/ZipWriter.h"
#include "tests/gui/GuiTestSupport.h"
#include "theme/SheetExport.h"
#include "theme/SheetLayout.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeMaking.h"
#include "theme/ThemeManifest.h"

namespace {

namespace fs = std::filesystem;
using tessel::fixtures::FirmwareSpec;
using tessel::fixtures::PictureSpec;

// The tests compare a file question whole, its filter text included, so a change to what the
// dialogs offer must be made in these two constants as well.
constexpr const char* kThemeWildcard = "Theme file (*.zip)|*.zip;*.ZIP|All files (*)|*";
constexpr const char* kPngWildcard = "PNG file (*.png)|*.png;*.PNG|All files (*)|*";

// A picture whose every pixel is `word`.
PictureSpec Solid(uint32_t id, uint32_t width, uint32_t height, uint16_t word) {
    PictureSpec picture(id, width, height);
    // One operand is widened to size_t before the multiplication, so the count is not worked out
    // in 32 bits. Solid(12, 176, 132, ...) gives 23232 words.
    picture.words.assign(size_t{width} * height, word);
    return picture;
}

// The check is EXPECT and not ASSERT because gtest's fatal assertions need a function that returns
// void. A file that does not load is recorded as a failure with its path, and null comes back.
std::unique_ptr<tessel::FirmwareImage> Loaded(const std::string& path) {
    tessel::Expected<std::unique_ptr<tessel::FirmwareImage>> loaded =
        tessel::LoadFirmwareFile(path);
    EXPECT_TRUE(loaded) << path;
    return loaded ? std::move(*loaded) : nullptr;
}

// A progress that cancels the run before its first file.
class CancellingProgress : public RunProgress {
public:
    // Both counts are ignored, as the answer is the same at any point of a run.
    bool Update(size_t, size_t) override { return false; }
};

// The fixture opens a small firmware in the window and keeps its spec, so that a test can build
// variants of it as further files. Paint goes through the window's own commands, while WordsOf,
// PictureIsSolid and FirmwareBytes read the document in memory, so they see changes that were
// never saved.
class ThemeCommandsTest : public WindowTest {
protected:
    // Pictures of content of their own, which a match finds whatever their IDs: 7, 12 and 3.
    void SetUp() override {
        // The base fixture comes first, since the window that Open and the helpers use belongs to
        // it.
        WindowTest::SetUp();
        // The order counts as well as the IDs: tests reach into a copy by position, where
        // pictures[0] is 7, pictures[1] is 12 and pictures[2] is 3.
        original.pictures = {Picture(7, 11, 7, Opaque), Picture(12, 176, 132, Opaque),
                             Picture(3, 100, 50, Opaque)};
        original.correctChecksums = true;
        originalPath = Write("original.bin", original);
        Open(originalPath);
        // A fatal failure in SetUp keeps the test's body from running, so the helpers may
        // dereference the document's firmware without a check of their own.
        ASSERT_TRUE(window->Document().HasFirmware());
    }

    std::string Write(const std::string& name, const FirmwareSpec& spec) {
        return WriteFirmware(name, tessel::fixtures::BuildFirmware(spec).bytes);
    }

    // `original` with these pictures in place of those of their IDs.
    FirmwareSpec Edited(const std::vector<PictureSpec>& replacements) const {
        // The copy keeps the order of the pictures, and a replacement may have another size than
        // what it replaces. One whose ID the original does not hold is dropped without a word:
        // Edited({Solid(3, 10, 5, kBlueWord)}) leaves 7 and 12 alone and puts a 10 by 5 picture in
        // third place.
        FirmwareSpec edited = original;
        for (const PictureSpec& replacement : replacements) {
            for (PictureSpec& picture : edited.pictures) {
                if (picture.id == replacement.id) {
                    picture = replacement;
                }
            }
        }
        return edited;
    }

    // The theme of what `edited` changed from the original, as make-theme writes it.
    std::string MakeTheme(const FirmwareSpec& edited) {
        // Both names are fixed, so a second call in the same test writes over the look.zip and
        // edited.bin of the first.
        const std::string path = PathFor("look.zip");
        // Both firmwares are read afresh from their files, so the window's document takes no part
        // and is not changed. The temporary pointers live until the end of the full expression,
        // which keeps both images alive throughout the call.
        const tessel::Expected<tessel::MadeTheme> made =
            tessel::MakeTheme(*Loaded(originalPath), *Loaded(Write("edited.bin", edited)),
                              tessel::PictureFormats::kArgb4444Only, path);
        EXPECT_TRUE(made);
        return path;
    }

    // Load PNG of a PNG of one colour into picture `id`.
    void Paint(uint32_t id, const Rgba& colour) {
        // LoadPng is given no ID and loads into the picture on show, so the picture has to be
        // shown first. The PNG is then made to that picture's own size, so that the load is not
        // refused for its size.
        ShowPicture(id);
        const tessel::ImageRecord& record = *window->Document().Picture(id);
        const std::string path = PathFor("paint.png");
        tessel::fixtures::WriteFile(path, SolidPng({record.width, record.height}, colour));
        LoadPng(path);
        fs::remove(path);
    }

    // The words are copied out, so a value taken before a command still holds the old picture when
    // it is compared afterwards.
    tessel::PictureWords WordsOf(uint32_t id) const {
        return tessel::CopyPictureWords(*window->Document().Picture(id));
    }

    // Stored 16-bit words are compared, not colours decoded from them, so a pixel one step off its
    // expected word is noticed. True means that every pixel matched; false says no more than that
    // at least one did not.
    bool PictureIsSolid(uint32_t id, uint16_t word) const {
        const tessel::ImageRecord& record = *window->Document().Picture(id);
        for (uint32_t y = 0; y < record.height; ++y) {
            for (uint32_t x = 0; x < record.width; ++x) {
                if (record.PixelWord(x, y) != word) {
                    return false;
                }
            }
        }
        return true;
    }

    // This copies the firmware's whole memory and not just its pixels, so comparing two copies
    // also shows a change outside the pictures.
    std::vector<uint8_t> FirmwareBytes() const {
        const tessel::FirmwareImage& firmware = *window->Document().Firmware();
        return {firmware.m_data.get(), firmware.m_data.get() + firmware.m_size};
    }

    // The label comes with its mnemonic mark and, after a tab, its shortcut, so expected texts
    // must hold both, as in "&Undo Load PNG\tCtrl+Z".
    wxString UndoLabel() const { return window->GetMenuBar()->GetLabel(wxID_UNDO); }

    FirmwareSpec original;
    std::string originalPath;
};

// ---- Export Theme ----

std::vector<uint32_t> IdsOf(const tessel::ThemeFile& theme) {
    // The theme's own order is kept, so comparing the result with a list checks the number of
    // pictures and their order along with the IDs.
    std::vector<uint32_t> ids;
    for (const tessel::ThemePicture& picture : theme.Pictures()) {
        ids.push_back(picture.id);
    }
    return ids;
}

// Two exports to the same path, with a save between them, show that the baseline moves: the first
// theme holds only picture 7, the second only picture 12.
TEST_F(ThemeCommandsTest, ExportThemeHoldsWhatChangedSinceTheLastOpenOrSaveAgainstItsWordsThen) {
    // Another program changes picture 12 in the file meanwhile: the theme is made against what
    // the window opened, not against the file as it is now.
    tessel::fixtures::WriteFile(
        originalPath,
        tessel::fixtures::BuildFirmware(Edited({Solid(12, 176, 132, kBlueWord)})).bytes);
    // The hash is taken before Paint, because a theme names a picture by the words it had before
    // the change. Taken afterwards it would be the hash of the red picture.
    const uint64_t hashOf7 = tessel::HashOfPictureWords(*window->Document().Picture(7));
    Paint(7, kRed);
    const std::string theme = PathFor("look.zip");
    // The answer has to be waiting before the command runs, as the command asks its file question
    // while it is being carried out.
    AnswerNextFileQuestion(theme);
    ASSERT_TRUE(Command(ID_EXPORT_THEME));
    EXPECT_EQ(fileQuestions.back(),
              (FileQuestion{"Export the theme as:", "theme.zip", kThemeWildcard,
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR}));
    EXPECT_EQ(StatusText(0), "Wrote a theme of 1 picture to look.zip");
    tessel::Expected<tessel::ThemeFile> written = tessel::ThemeFile::Open(theme);
    ASSERT_TRUE(written);
    // This is fatal on purpose: the next line reads the first picture, which an empty theme would
    // not have.
    ASSERT_EQ(IdsOf(*written), std::vector<uint32_t>{7});
    EXPECT_EQ(written->Pictures()[0].hash, hashOf7);
    // The PNG is the picture as it is now.
    const tessel::Expected<std::vector<uint8_t>> png = written->PngBytes(0);
    ASSERT_TRUE(png);
    tessel::PngReader reader;
    ASSERT_TRUE(reader.OpenBytes(png->data(), png->size(), "pic7.png"));
    ASSERT_TRUE(reader.ReadHeader());
    const tessel::Expected<tessel::ArgbPixels> pixels = reader.DecodeArgb();
    ASSERT_TRUE(pixels);
    // Row 6, column 10 is the last pixel of an 11 by 7 picture, so a PNG painted or sized only in
    // part would show here. The bytes are stored A, R, G, B and are put in the order R, G, B, A
    // for the comparison.
    const uint8_t* corner = pixels->Row(6) + 10 * tessel::ArgbPixels::kBytesPerPixel;
    EXPECT_EQ((Rgba{corner[1], corner[2], corner[3], corner[0]}), kRed);
    // Exporting saves nothing.
    EXPECT_TRUE(window->Document().IsModified());

    // Once saved, picture 7 is what the file holds, and only what changed since goes in.
    Command(ID_SAVE);
    // Picture 12 has not been touched in the window yet, so this is the hash of the words that the
    // save just made the new baseline.
    const uint64_t hashOf12 = tessel::HashOfPictureWords(*window->Document().Picture(12));
    Paint(12, kGreen);
    AnswerNextFileQuestion(theme);
    Command(ID_EXPORT_THEME);
    written = tessel::ThemeFile::Open(theme);
    ASSERT_TRUE(written);
    ASSERT_EQ(IdsOf(*written), std::vector<uint32_t>{12});
    EXPECT_EQ(written->Pictures()[0].hash, hashOf12);
}

// Nothing is edited in the window here: what marks a picture is its difference from the compared
// firmware. Of the two that differ, 12 keeps its size and goes in, while 3 is 100 by 50 here and
// 10 by 5 there and stays out.
TEST_F(ThemeCommandsTest, ExportThemeWhileComparingHoldsWhatDiffersFromTheComparedFirmware) {
    // The compared firmware holds 12 in other words and 3 at another size.
    const std::string other =
        Write("other.bin", Edited({Solid(12, 176, 132, kBlueWord), Solid(3, 10, 5, kBlueWord)}));
    AnswerNextFileQuestion(other);
    Command(ID_COMPARE_WITH);
    ASSERT_TRUE(MenuEnabled(ID_EXPORT_THEME));
    const std::string theme = PathFor("look.zip");
    AnswerNextFileQuestion(theme);
    // A theme cannot carry a picture of another size, and the user is told what was left out.
    wxTEST_DIALOG(
        Command(ID_EXPORT_THEME),
        ExpectMessage(
            "1 marked picture is not in the theme: it has another size in other.bin, or is "
            "missing there.",
            "Export Theme")
            .WithDetail("A theme carries each picture to wherever its original is found, so it "
                        "holds only pictures that keep their size."));
    EXPECT_EQ(StatusText(0), "Wrote a theme of 1 picture to look.zip");
    const tessel::Expected<tessel::ThemeFile> written = tessel::ThemeFile::Open(theme);
    ASSERT_TRUE(written);
    ASSERT_EQ(IdsOf(*written), std::vector<uint32_t>{12});
    // Made against the compared picture, which a firmware holding it would be matched by.
    EXPECT_EQ(written->Pictures()[0].hash,
              tessel::HashOfPictureWords(*Loaded(other)->GetImage(12)));

    // When no marked picture can go in, nothing is asked and nothing written.
    fs::remove(theme);
    // This firmware differs from the open one only in the size of picture 3, so the one marked
    // picture is one that a theme cannot hold.
    AnswerNextFileQuestion(Write("resized.bin", Edited({Solid(3, 10, 5, kBlueWord)})));
    Command(ID_COMPARE_WITH);
    // Counted after Compare With has asked its own question, so that any further question can only
    // come from the export.
    const size_t asked = fileQuestions.size();
    wxTEST_DIALOG(Command(ID_EXPORT_THEME),
                  ExpectOops("No marked picture can go into a theme: each has another size in "
                             "resized.bin, or is missing there."));
    EXPECT_EQ(fileQuestions.size(), asked);
    EXPECT_FALSE(fs::exists(theme));
}

TEST_F(ThemeCommandsTest, ExportThemeThatCannotBeWrittenSaysSoAndLeavesNothingBehind) {
    Paint(7, kRed);
    // The folder in this path does not exist, which makes the write fail, and the export is not to
    // create it either.
    const std::string theme = PathFor("no such folder/look.zip");
    AnswerNextFileQuestion(theme);
    wxTEST_DIALOG(Command(ID_EXPORT_THEME), ExpectOops("Could not write " + theme + "!"));
    EXPECT_FALSE(fs::exists(PathFor("no such folder")));
    // This is still the text of the load done by Paint, so the failed export put no text of its
    // own in the status bar.
    EXPECT_EQ(StatusText(0), "Loaded paint.png into picture 7");
}

// ---- Apply Theme ----

TEST_F(ThemeCommandsTest, ApplyThemePlacesEachPictureByContentAsOneStepThatUndoTakesBack) {
    const std::string theme =
        MakeTheme(Edited({Solid(7, 11, 7, kRedWord), Solid(12, 176, 132, kGreenWord)}));
    // A newer firmware: 7 is now 70, and 12 is stored twice, as 120 and 121.
    FirmwareSpec newer = original;
    // The spec is changed by position: first the picture that was 7, then the one that was 12.
    // Neither ID of the theme exists in this firmware any more, so only the content can lead to a
    // place.
    newer.pictures[0].id = 70;
    newer.pictures[1].id = 120;
    newer.pictures.push_back(Picture(121, 176, 132, Opaque));
    Open(Write("newer.bin", newer));
    // Both are read from the newer firmware before the theme is applied. The words of 120 serve
    // for 121 as well, since the two pictures hold the same artwork.
    const tessel::PictureWords wordsOf3 = WordsOf(3);
    const tessel::PictureWords wordsOf120 = WordsOf(120);

    AnswerNextFileQuestion(theme);
    wxTEST_DIALOG(Command(ID_APPLY_THEME),
                  ExpectMessage("2 of 2 pictures of the theme can be placed: 2 exact, 0 similar.",
                                "Apply Theme", wxYES_NO, wxID_YES)
                      .WithDetail("pic7.png goes to picture 70 (exact)\n"
                                  "pic12.png goes to pictures 120, 121 (exact)")
                      .WithLabels("&Load", "&Cancel", "gtk-cancel"));
    EXPECT_EQ(fileQuestions.back(),
              (FileQuestion{"Open a theme file:", "", kThemeWildcard,
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR}));
    EXPECT_TRUE(PictureIsSolid(70, kRedWord));
    EXPECT_TRUE(PictureIsSolid(120, kGreenWord));
    EXPECT_TRUE(PictureIsSolid(121, kGreenWord));
    EXPECT_EQ(WordsOf(3), wordsOf3);
    // The count is of pictures changed in the firmware, not of pictures in the theme: two in the
    // theme went to three places, 70, 120 and 121.
    EXPECT_EQ(StatusText(0), "Applied look.zip to 3 pictures");
    EXPECT_EQ(UndoLabel(), "&Undo Apply Theme (3 pictures)\tCtrl+Z");

    // A single Undo has to restore all three pictures and leave the document unmodified, which it
    // could not do if each picture were a step of its own.
    Command(wxID_UNDO);
    EXPECT_EQ(WordsOf(120), wordsOf120);
    EXPECT_EQ(WordsOf(121), wordsOf120);
    EXPECT_FALSE(PictureIsSolid(70, kRedWord));
    EXPECT_FALSE(window->Document().IsModified());
    Command(wxID_REDO);
    EXPECT_TRUE(PictureIsSolid(70, kRedWord));
    EXPECT_TRUE(PictureIsSolid(121, kGreenWord));
}

TEST_F(ThemeCommandsTest, ApplyThemeSaysWhatCannotBePlacedAndWhyBeforeAnythingChanges) {
    const std::string theme =
        MakeTheme(Edited({Solid(7, 11, 7, kRedWord), Solid(3, 100, 50, kRedWord)}));
    // Picture 7 is now 70; picture 3 holds other artwork, like nothing of the theme's.
    FirmwareSpec newer = original;
    // Position 0 is the picture that was 7, which keeps its artwork under a new ID. Position 2 is
    // picture 3, which keeps its ID and size but loses its artwork.
    newer.pictures[0].id = 70;
    newer.pictures[2] = Solid(3, 100, 50, kGreenWord);
    Open(Write("newer.bin", newer));
    const std::vector<uint8_t> before = FirmwareBytes();
    // The question is the same in both runs and only the answer differs, so the second run also
    // shows that refusing the first left nothing behind that would change what can be placed.
    const auto apply = [&](int answer) {
        AnswerNextFileQuestion(theme);
        wxTEST_DIALOG(Command(ID_APPLY_THEME),
                      ExpectMessage("1 of 2 pictures of the theme can be placed: 1 exact, 0 "
                                    "similar.",
                                    "Apply Theme", wxYES_NO, answer)
                          .WithDetail("pic3.png matches no picture of newer.bin! (missing)\n"
                                      "pic7.png goes to picture 70 (exact)")
                          .WithLabels("&Load", "&Cancel", "gtk-cancel"));
    };

    // After No the bytes are the same and there is nothing to undo, so the question comes before
    // any change and not after one that is then taken back.
    apply(wxID_NO);
    EXPECT_EQ(FirmwareBytes(), before);
    EXPECT_FALSE(MenuEnabled(wxID_UNDO));

    // Picture 3 stays green although the theme holds a picture of the same ID and size: a shared
    // ID is not enough for a place.
    apply(wxID_YES);
    EXPECT_TRUE(PictureIsSolid(70, kRedWord));
    EXPECT_TRUE(PictureIsSolid(3, kGreenWord));
    EXPECT_EQ(StatusText(0), "Applied look.zip to 1 picture; 1 picture of the theme had no place");
    EXPECT_EQ(UndoLabel(), "&Undo Apply Theme (1 picture)\tCtrl+Z");
}

TEST_F(ThemeCommandsTest, ApplyThemeOfWhichNothingCanBePlacedSaysSoAndChangesNothing) {
    // The theme describes the original artwork of picture 7. The firmware opened next has a flat
    // green picture there, so nothing in it matches, and the command only reports this, without
    // offering to load.
    const std::string theme = MakeTheme(Edited({Solid(7, 11, 7, kRedWord)}));
    Open(Write("newer.bin", Edited({Solid(7, 11, 7, kGreenWord)})));
    const std::vector<uint8_t> before = FirmwareBytes();
    AnswerNextFileQuestion(theme);
    wxTEST_DIALOG(
        Command(ID_APPLY_THEME),
        ExpectMessage("No picture of look.zip can be placed in this firmware.", "Apply Theme")
            .WithDetail("pic7.png matches no picture of newer.bin! (missing)"));
    EXPECT_EQ(FirmwareBytes(), before);
    EXPECT_FALSE(MenuEnabled(wxID_UNDO));
}

// theme.json of picture 7 of the window's firmware, as a theme made of it would describe it.
std::string ManifestOfPicture7(const tessel::ImageRecord& record) {
    // The ID is written as 7 whatever record is passed, so the caller must pass picture 7. The
    // hash and the fingerprint are taken from the record itself, so a theme built around this text
    // matches the firmware that the record came from.
    tessel::ThemeManifest manifest;
    manifest.pictures.push_back(
        {7, record.width, record.height, record.format, tessel::HashOfPictureWords(record),
         tessel::FingerprintOf(*tessel::FindPictureFormat(record.format), record)});
    return tessel::ManifestText(manifest);
}

// A string literal picks this overload, as it converts to std::string but not to a vector of
// bytes.
tessel::fixtures::ZipEntrySpec Entry(const std::string& name, const std::string& text) {
    return {name, std::vector<uint8_t>(text.begin(), text.end()), true};
}

tessel::fixtures::ZipEntrySpec Entry(const std::string& name, const std::vector<uint8_t>& bytes) {
    return {name, bytes, false};
}

TEST_F(ThemeCommandsTest, AHostileOrDamagedThemeIsRefusedWithItsMessageAndNothingChanges) {
    const std::string theme = PathFor("look.zip");
    const std::string manifest = ManifestOfPicture7(*window->Document().Picture(7));
    // This PNG and the manifest above fit the open firmware, so an archive that uses them is
    // refused for the one thing its case gets wrong. The entry of zeroes in the last case comes to
    // 200 MiB (200u << 20 is 209715200 bytes), well above the 64 MiB that the message names.
    const std::vector<uint8_t> png = SolidPng({11, 7}, kRed);
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string message;
    } cases[] = {
        {"no zip archive", {'P', 'K', 0, 0, 'n', 'o'}, theme + " is not a theme file!"},
        {"a name that climbs out of its folder",
         tessel::fixtures::BuildZip({Entry("theme.json", manifest), Entry("../pic7.png", png)}),
         theme + " holds a file named \"../pic7.png\", which would be unpacked outside the folder "
                 "it is unpacked in!"},
        {"no theme.json", tessel::fixtures::BuildZip({Entry("pic7.png", png)}),
         theme + " is not a theme file: it holds no theme.json!"},
        {"a theme.json that is no JSON",
         tessel::fixtures::BuildZip(
             {Entry("theme.json", "{\"version\": 1,"), Entry("pic7.png", png)}),
         theme + " has a damaged theme.json!"},
        {"a bomb",
         tessel::fixtures::BuildZip({Entry("theme.json", manifest),
                                     tessel::fixtures::ZeroesEntry("pic7.png", 200u << 20)}),
         theme + " is too large to be a theme: pic7.png would unpack to more than 64 MiB!"},
    };
    // One copy serves the whole loop, since no case may change the firmware: a change made by one
    // would show in the checks of the later ones too.
    const std::vector<uint8_t> before = FirmwareBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        tessel::fixtures::WriteFile(theme, c.bytes);
        AnswerNextFileQuestion(theme);
        wxTEST_DIALOG(Command(ID_APPLY_THEME), ExpectOops(c.message));
        EXPECT_EQ(FirmwareBytes(), before);
        EXPECT_FALSE(window->Document().IsModified());
    }
}

// The places are found from the manifest, which describes an 11 by 7 picture, so the question
// still says that one can be placed. The 5 by 5 PNG is found out only after Yes, hence two
// dialogs, expected in this order.
TEST_F(ThemeCommandsTest, ApplyThemeWhosePngDoesNotFitItsPictureChangesNothing) {
    const std::string theme = PathFor("look.zip");
    tessel::fixtures::WriteFile(
        theme, tessel::fixtures::BuildZip(
                   {Entry("theme.json", ManifestOfPicture7(*window->Document().Picture(7))),
                    Entry("pic7.png", SolidPng({5, 5}, kRed))}));
    const std::vector<uint8_t> before = FirmwareBytes();
    AnswerNextFileQuestion(theme);
    wxTEST_DIALOG(Command(ID_APPLY_THEME),
                  ExpectMessage("1 of 1 picture of the theme can be placed: 1 exact, 0 similar.",
                                "Apply Theme", wxYES_NO, wxID_YES),
                  ExpectOops(theme + "/pic7.png is not the right size!")
                      .WithDetail(wxString::FromUTF8("Nothing was changed.\nThe PNG is 5 × 5 "
                                                     "pixels; the picture is 11 × 7.")));
    EXPECT_EQ(FirmwareBytes(), before);
    EXPECT_FALSE(MenuEnabled(wxID_UNDO));
}

// ---- Export Sheet and Load Sheet ----

class SheetCommandsTest : public ThemeCommandsTest {
protected:
    // Only the two paths are set, and no file exists at either until a test exports or writes one.
    // The layout's path is the sheet's with .json for .png, which is where the commands look for
    // it.
    void SetUp() override {
        ThemeCommandsTest::SetUp();
        sheet = PathFor("sheet.png");
        layout = PathFor("sheet.json");
    }

    // ExportSheet and LoadSheet answer with the same path, so a load reads what the last export,
    // or a test that painted on it since, left there.
    void ExportSheet() {
        AnswerNextFileQuestion(sheet);
        Command(ID_EXPORT_SHEET);
    }

    void LoadSheet() {
        AnswerNextFileQuestion(sheet);
        Command(ID_LOAD_SHEET);
    }

    // The file is read again at each call, so the result follows the latest export. If it does not
    // parse, the failure is recorded and an empty layout returned, whose lack of cells a check on
    // their number then reports.
    tessel::SheetLayout Layout() const {
        const tessel::Expected<tessel::SheetLayout> read = tessel::ParseLayout(
            tessel::fixtures::AsString(tessel::fixtures::ReadFile(layout)), layout);
        EXPECT_TRUE(read);
        return read ? *read : tessel::SheetLayout();
    }

    // The sheet as an image to paint on, a pixel each of A, R, G, B.
    tessel::ArgbPixels Sheet() const {
        tessel::PngReader reader;
        EXPECT_TRUE(reader.Open(sheet));
        EXPECT_TRUE(reader.ReadHeader());
        return reader.DecodeArgb().value();
    }

    void WriteSheet(const tessel::ArgbPixels& pixels) const {
        std::vector<Rgba> rgba;
        for (uint32_t y = 0; y < pixels.height; ++y) {
            for (uint32_t x = 0; x < pixels.width; ++x) {
                // The image holds A, R, G, B and the PNG writer is given R, G, B, A, so the first
                // byte goes last.
                const uint8_t* p = pixels.Row(y) + size_t{x} * tessel::ArgbPixels::kBytesPerPixel;
                rgba.push_back({p[1], p[2], p[3], p[0]});
            }
        }
        tessel::fixtures::WriteFile(
            sheet, tessel::fixtures::EncodeRgbaPng(pixels.width, pixels.height, rgba));
    }

    // Paints the cells of `ids` red, as a paint program would.
    void PaintCells(const std::vector<uint32_t>& ids) const {
        // The whole sheet is decoded, painted in memory and written back once. Its layout file is
        // left alone, as the cells keep their places.
        tessel::ArgbPixels pixels = Sheet();
        for (const tessel::SheetCell& cell : Layout().cells) {
            if (std::find(ids.begin(), ids.end(), cell.id) == ids.end()) {
                continue;
            }
            for (uint32_t y = cell.y; y < cell.y + cell.height; ++y) {
                for (uint32_t x = cell.x; x < cell.x + cell.width; ++x) {
                    // The offset counts whole rows first, then columns, then bytes: on a sheet 200
                    // pixels wide, column 3 of row 2 is pixel 2 * 200 + 3 = 403. Widening y keeps
                    // the product out of 32-bit arithmetic.
                    uint8_t* p = pixels.bytes.get() + (size_t{y} * pixels.width + x) *
                                                          tessel::ArgbPixels::kBytesPerPixel;
                    // The constant is R, G, B, A and the image A, R, G, B, so the alpha at index 3
                    // goes into the first byte.
                    p[0] = kRed[3];
                    p[1] = kRed[0];
                    p[2] = kRed[1];
                    p[3] = kRed[2];
                }
            }
        }
        WriteSheet(pixels);
    }

    std::string sheet;
    std::string layout;
};

TEST_F(SheetCommandsTest, ASheetPaintedInTwoCellsReplacesExactlyThoseAsOneStep) {
    ExportSheet();
    EXPECT_EQ(fileQuestions.back(),
              (FileQuestion{"Export the sheet as:", "sheet.png", kPngWildcard,
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR}));
    EXPECT_EQ(StatusText(0),
              "Wrote a sheet of 3 pictures to sheet.png and its layout to sheet.json");
    ASSERT_EQ(Layout().cells.size(), 3u);

    // As exported, no cell differs from its picture.
    LoadSheet();
    EXPECT_EQ(fileQuestions.back(),
              (FileQuestion{"Open a sheet:", "", kPngWildcard,
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR}));
    EXPECT_EQ(StatusText(0), "No cell of sheet.png differs from its picture");
    EXPECT_FALSE(MenuEnabled(wxID_UNDO));
    EXPECT_FALSE(window->Document().IsModified());

    // All three are kept, as 12 has to come through the load unchanged while 7 and 3 have to come
    // back after Undo.
    const tessel::PictureWords before7 = WordsOf(7);
    const tessel::PictureWords before12 = WordsOf(12);
    const tessel::PictureWords before3 = WordsOf(3);
    PaintCells({7, 3});
    LoadSheet();
    EXPECT_TRUE(PictureIsSolid(7, kRedWord));
    EXPECT_TRUE(PictureIsSolid(3, kRedWord));
    EXPECT_EQ(WordsOf(12), before12);
    EXPECT_EQ(StatusText(0), "Loaded 2 pictures from sheet.png");
    EXPECT_EQ(UndoLabel(), "&Undo Load Sheet (2 pictures)\tCtrl+Z");

    Command(wxID_UNDO);
    EXPECT_EQ(WordsOf(7), before7);
    EXPECT_EQ(WordsOf(3), before3);
    EXPECT_FALSE(window->Document().IsModified());
}

TEST_F(SheetCommandsTest, ASheetThatDoesNotFitItsLayoutOrTheFirmwareIsRefusedAndChangesNothing) {
    ExportSheet();
    // Without a painted cell a load would have nothing to change, and the checks for unchanged
    // bytes would pass even if the sheet were accepted.
    PaintCells({7});
    const std::vector<uint8_t> painted = tessel::fixtures::ReadFile(sheet);
    const std::string text = tessel::fixtures::AsString(tessel::fixtures::ReadFile(layout));
    const tessel::SheetLayout read = Layout();
    tessel::ArgbPixels wider;
    wider.width = read.width + 1;
    wider.height = read.height;
    // The empty parentheses set the bytes to zero. Only the sheet's size matters to this case,
    // which is one pixel wider than the layout says; the 4 is a byte each for A, R, G and B.
    wider.bytes.reset(new uint8_t[size_t{wider.width} * wider.height * 4]());
    std::string elsewhere = text;
    // The search text is 9 characters long and relies on the layout being written without blanks.
    // Were it not found, replace would be called with npos and throw std::out_of_range.
    elsewhere.replace(elsewhere.find("{\"id\":12,"), 9, "{\"id\":99,");
    const struct {
        const char* what;
        bool resized;
        std::string layout;
        wxString message;
        wxString detail;
    } cases[] = {
        {"a sheet of another size", true, text, sheet + " is not the size its layout gives!",
         wxString::Format(wxString::FromUTF8("Nothing was changed.\nThe sheet is %u × %u pixels; "
                                             "its layout gives %u × %u."),
                          wider.width, wider.height, read.width, read.height)},
        {"a cell of a picture the firmware lacks", false, elsewhere,
         layout + " has a cell for picture 99, which the firmware does not have!",
         "Nothing was changed."},
        // Beside it, the JSON parser's own words.
        {"a layout that is not JSON", false, "{\"version\": 1",
         layout + " is not a sheet's layout!", wxString()},
    };
    const std::vector<uint8_t> before = FirmwareBytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The sheet and the layout are both written anew for each case, so that the wider sheet or
        // the altered layout of one does not carry over into the next.
        if (c.resized) {
            WriteSheet(wider);
        } else {
            tessel::fixtures::WriteFile(sheet, painted);
        }
        tessel::fixtures::WriteFile(layout, {c.layout.begin(), c.layout.end()});
        AnswerNextFileQuestion(sheet);
        // A case that gives no detail is checked by its message alone, as the detail then depends
        // on the parser's wording.
        wxTEST_DIALOG(Command(ID_LOAD_SHEET), c.detail.empty()
                                                  ? ExpectOops(c.message)
                                                  : ExpectOops(c.message).WithDetail(c.detail));
        EXPECT_EQ(FirmwareBytes(), before);
        EXPECT_FALSE(MenuEnabled(wxID_UNDO));
    }
    // Without its layout a sheet cannot be read.
    tessel::fixtures::WriteFile(sheet, painted);
    fs::remove(layout);
    AnswerNextFileQuestion(sheet);
    wxTEST_DIALOG(Command(ID_LOAD_SHEET), ExpectOops("Could not open " + layout + "!"));
    EXPECT_EQ(FirmwareBytes(), before);
}

TEST_F(SheetCommandsTest, ExportSheetAsksBeforeItsLayoutReplacesAFileTheSheetsQuestionDidNot) {
    const std::vector<uint8_t> notes = {'n', 'o', 't', 'e', 's'};
    // A file stands where the layout would go while there is no sheet yet, so the sheet's own
    // question has no reason to warn of it.
    tessel::fixtures::WriteFile(layout, notes);
    const auto question = [](int answer) {
        return ExpectMessage("Replace sheet.json?", "Export Sheet",
                             wxOK | wxCANCEL | wxCANCEL_DEFAULT, answer)
            .WithDetail(
                "A sheet's layout is written beside it, under the sheet's name with "
                ".json; Load Sheet reads it from there.")
            .WithLabels("&Replace", "&Cancel");
    };
    wxTEST_DIALOG(ExportSheet(), question(wxID_CANCEL));
    // Cancelling leaves the notes as they were and no sheet beside them, so the question has to
    // come before either file is written.
    EXPECT_EQ(tessel::fixtures::ReadFile(layout), notes);
    EXPECT_FALSE(fs::exists(sheet));

    wxTEST_DIALOG(ExportSheet(), question(wxID_OK));
    EXPECT_EQ(Layout().cells.size(), 3u);
    // The sheet there now was replaced at the user's word: its layout goes with it unasked.
    ExportSheet();
    EXPECT_EQ(StatusText(0),
              "Wrote a sheet of 3 pictures to sheet.png and its layout to sheet.json");
}

TEST_F(SheetCommandsTest, ASheetNamedAsItsLayoutWouldBeIsRefused) {
    // The answer given for the sheet is sheet.json. Changing its extension to .json gives the same
    // name, so one file would have to be both.
    AnswerNextFileQuestion(layout);
    wxTEST_DIALOG(Command(ID_EXPORT_SHEET),
                  ExpectOops(layout + " cannot hold a sheet: its layout would be written under the "
                                      "same name!"));
    EXPECT_FALSE(fs::exists(layout));
}

TEST_F(SheetCommandsTest, ExportSheetPutsTheListedPicturesOnIt) {
    // This is the only change to the firmware, so once the list shows differing pictures only, 12
    // is alone on it and gets the only cell.
    Paint(12, kGreen);
    ToggleCheck(ID_DIFFERING_ONLY);
    ExportSheet();
    ASSERT_EQ(Layout().cells.size(), 1u);
    EXPECT_EQ(Layout().cells[0].id, 12u);
    EXPECT_EQ(StatusText(0),
              "Wrote a sheet of 1 picture to sheet.png and its layout to sheet.json");
}

// Grey 120 lies between two stored steps, 7 (119) and 8 (136): the classic conversion stores
// each pixel as either, by its place; Nearest stores every one as 7.
constexpr Rgba kGrey120{120, 120, 120, 255};
// Four bits each for alpha, red, green and blue: F is opaque, and 7 stands for 7 * 17 = 119, which
// is 1 away from 120, while 8 stands for 136, which is 16 away.
constexpr uint16_t kNearestGrey120 = 0xF777;

// The same two files are loaded twice with only the conversion setting changed between, so a
// difference in the stored words can only come from that setting.
TEST_F(SheetCommandsTest, BothLoadsNarrowColoursAsEditColourConversionSays) {
    const std::string theme = PathFor("look.zip");
    tessel::fixtures::WriteFile(
        theme, tessel::fixtures::BuildZip(
                   {Entry("theme.json", ManifestOfPicture7(*window->Document().Picture(7))),
                    Entry("pic7.png", SolidPng({11, 7}, kGrey120))}));
    ExportSheet();
    tessel::ArgbPixels pixels = Sheet();
    // The cell is taken by position, so the check of its ID below makes sure that it is picture 12
    // that gets painted.
    const tessel::SheetCell cell = Layout().cells[1];
    ASSERT_EQ(cell.id, 12u);
    for (uint32_t y = cell.y; y < cell.y + cell.height; ++y) {
        for (uint32_t x = cell.x; x < cell.x + cell.width; ++x) {
            uint8_t* p = pixels.bytes.get() +
                         (size_t{y} * pixels.width + x) * tessel::ArgbPixels::kBytesPerPixel;
            p[0] = 255;
            p[1] = p[2] = p[3] = 120;
        }
    }
    WriteSheet(pixels);

    // The fourth conversion is the one that stores the nearest step. It is chosen before the
    // loads, since colours are narrowed while loading and the stored words are not converted again
    // later.
    Command(ID_DITHER_FIRST + 3);
    ASSERT_TRUE(MenuChecked(ID_DITHER_FIRST + 3));
    LoadSheet();
    AnswerNextFileQuestion(theme);
    wxTEST_DIALOG(Command(ID_APPLY_THEME),
                  ExpectMessage("1 of 1 picture of the theme can be placed: 1 exact, 0 similar.",
                                "Apply Theme", wxYES_NO, wxID_YES));
    EXPECT_TRUE(PictureIsSolid(12, kNearestGrey120));
    EXPECT_TRUE(PictureIsSolid(7, kNearestGrey120));

    // Under the classic conversion, the same files give some pixels the step above.
    Command(wxID_UNDO);
    // Two undos, as the sheet and the theme were a step each. Picture 7 must have its original
    // words back, or the theme would no longer find it as an exact match.
    Command(wxID_UNDO);
    Command(ID_DITHER_FIRST);
    LoadSheet();
    AnswerNextFileQuestion(theme);
    wxTEST_DIALOG(Command(ID_APPLY_THEME),
                  ExpectMessage("1 of 1 picture of the theme can be placed: 1 exact, 0 similar.",
                                "Apply Theme", wxYES_NO, wxID_YES));
    // Some pixel having another word is all that is asked here, since which pixels take the step
    // above depends on their place.
    EXPECT_FALSE(PictureIsSolid(12, kNearestGrey120));
    EXPECT_FALSE(PictureIsSolid(7, kNearestGrey120));
}

// ---- Greying, and a run cancelled ----

TEST_F(ThemeCommandsTest, EachIsGreyedWhileItHasNothingToActOn) {
    EXPECT_FALSE(MenuEnabled(ID_EXPORT_THEME)) << "nothing changed";
    EXPECT_TRUE(MenuEnabled(ID_APPLY_THEME));
    EXPECT_TRUE(MenuEnabled(ID_EXPORT_SHEET));
    EXPECT_TRUE(MenuEnabled(ID_LOAD_SHEET));
    // With nothing changed, showing only differing pictures empties the list, and a sheet is made
    // from the list. The second toggle puts the list back for the checks that follow.
    ToggleCheck(ID_DIFFERING_ONLY);
    EXPECT_FALSE(MenuEnabled(ID_EXPORT_SHEET)) << "nothing listed";
    ToggleCheck(ID_DIFFERING_ONLY);
    Paint(7, kRed);
    EXPECT_TRUE(MenuEnabled(ID_EXPORT_THEME));
    // Undoing the only change leaves nothing marked, so the entry has to follow the document's
    // state and not merely that something was once loaded.
    Command(wxID_UNDO);
    EXPECT_FALSE(MenuEnabled(ID_EXPORT_THEME));

    // From here on the tests act on a window in which no firmware has been opened.
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    // The count is taken after the window is replaced, and its staying the same shows that the
    // commands did not ask for a file before giving up.
    const size_t asked = fileQuestions.size();
    for (const int command : {ID_EXPORT_THEME, ID_APPLY_THEME, ID_EXPORT_SHEET, ID_LOAD_SHEET}) {
        EXPECT_FALSE(Command(command)) << command << " without a firmware";
    }
    EXPECT_EQ(fileQuestions.size(), asked);
}

TEST_F(SheetCommandsTest, ACancelledRunWritesOrChangesNothing) {
    // The sheet, its painted cell and the theme are all made before the cancelling progress is
    // set, as an export under it would write nothing. Painting 12 then gives Export Theme
    // something to export.
    ExportSheet();
    PaintCells({7});
    const std::string theme = MakeTheme(Edited({Solid(7, 11, 7, kRedWord)}));
    Paint(12, kGreen);
    const std::vector<uint8_t> before = FirmwareBytes();
    std::vector<wxString> titles;
    // The function runs once for each run that asks for a progress and notes its title. It holds
    // titles by reference, so the list has to outlive the commands below.
    window->SetRunProgress([&titles](const wxString& title) {
        titles.push_back(title);
        return std::make_unique<CancellingProgress>();
    });

    AnswerNextFileQuestion(sheet);
    Command(ID_LOAD_SHEET);
    EXPECT_EQ(StatusText(0), "Cancelled; nothing was changed");
    AnswerNextFileQuestion(theme);
    wxTEST_DIALOG(Command(ID_APPLY_THEME),
                  ExpectMessage("1 of 1 picture of the theme can be placed: 1 exact, 0 similar.",
                                "Apply Theme", wxYES_NO, wxID_YES));
    EXPECT_EQ(StatusText(0), "Cancelled; nothing was changed");
    EXPECT_EQ(FirmwareBytes(), before);
    // The newest step is still the load that Paint did, so neither cancelled run added one, not
    // even an empty one.
    EXPECT_EQ(UndoLabel(), "&Undo Load PNG\tCtrl+Z");

    // Names not used before are taken here, since the earlier sheet.png and look.zip exist already
    // and could not show that nothing was written.
    const std::string otherSheet = PathFor("other.png");
    AnswerNextFileQuestion(otherSheet);
    Command(ID_EXPORT_SHEET);
    EXPECT_EQ(StatusText(0), "Cancelled; no sheet was written");
    const std::string otherTheme = PathFor("other.zip");
    AnswerNextFileQuestion(otherTheme);
    Command(ID_EXPORT_THEME);
    EXPECT_EQ(StatusText(0), "Cancelled; no theme was written");
    EXPECT_FALSE(fs::exists(otherSheet));
    EXPECT_FALSE(fs::exists(PathFor("other.json")));
    EXPECT_FALSE(fs::exists(otherTheme));
    // Four titles in the order of the commands show that each one started a run and asked for its
    // progress exactly once.
    EXPECT_EQ(titles,
              (std::vector<wxString>{"Load Sheet", "Apply Theme", "Export Sheet", "Export Theme"}));
}

}  // namespace
