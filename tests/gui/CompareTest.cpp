// File, Compare With: the pictures that differ from another firmware are marked in the Image ID
// box and the browser and counted in the status bar; View, Differing Pictures Only lists only
// the marked pictures.

#include <filesystem>
#include <tuple>

#include <wx/menu.h>

#include "app/PictureBrowser.h"
#include "app/ScreenReader.h"
#include "tests/gui/StandardFirmwareTest.h"

namespace {

// Drives File, Compare With through menu commands and reads the outcome back from the Image ID
// box, the browser, the status bar and the second preview. WriteOther derives the compared
// firmware from the same specification as the one already open, so before a test edits anything
// just pictures 12 and 3 differ. CompareWith queues the path and then runs the command, and a
// later comparison replaces the one before it. Tests of remembered options destroy the window and
// make a new one between their checks.
class CompareTest : public StandardFirmwareTest {
protected:
    // The standard firmware with picture 12 of other words and picture 3 of another size.
    std::string WriteOther() {
        tessel::fixtures::FirmwareSpec spec = StandardFirmwareSpec();
        for (tessel::fixtures::PictureSpec& picture : spec.pictures) {
            if (picture.id == 12) {
                // The size stays as it was, so picture 12 differs by its words alone: 176 × 132
                // gives 23232 blue words. Widening the first factor makes the whole product a
                // size_t.
                picture.words.assign(size_t{picture.width} * picture.height, kBlueWord);
            } else if (picture.id == 3) {
                // The held firmware has picture 3 at 100 × 50. The loop does not stop at a match,
                // so each entry of the specification with this ID gets the new size.
                picture.width = 10;
                picture.height = 5;
            }
        }
        return WriteFirmware("other.bin", tessel::fixtures::BuildFirmware(spec).bytes);
    }
    void CompareWith(const std::string& path) {
        // The answer has to be waiting before the command runs, because the command asks its file
        // question before it returns.
        AnswerNextFileQuestion(path);
        Command(ID_COMPARE_WITH);
    }
    std::vector<wxString> Listed() const {
        std::vector<wxString> ids;
        // Entries are read in list order with duplicates kept; the unfiltered standard firmware
        // gives 7, 3, 12, 3.
        for (unsigned item = 0; item < window->Chooser()->GetCount(); ++item) {
            ids.push_back(window->Chooser()->GetString(item));
        }
        return ids;
    }
};

TEST_F(CompareTest, MarksAndCountsThePicturesThatDifferAndCanListOnlyThose) {
    CompareWith(WriteOther());
    EXPECT_EQ(fileQuestions.back(),
              (FileQuestion{"Compare with a firmware:", "", "Any file (*.*)|*",
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST}));
    // Pictures are counted, not list entries: picture 3 has two entries, so two differing pictures
    // fill three rows below.
    EXPECT_EQ(StatusText(3), "2 pictures differ from other.bin");
    EXPECT_TRUE(window->Pictures().IsMarked(12));
    EXPECT_TRUE(window->Pictures().IsMarked(3));
    EXPECT_FALSE(window->Pictures().IsMarked(7));
    EXPECT_TRUE(MenuEnabled(ID_STOP_COMPARING));

    ToggleCheck(ID_DIFFERING_ONLY);
    EXPECT_EQ(Listed(), (std::vector<wxString>{"3", "12", "3"}));
    EXPECT_EQ(window->Browser()->GetItemCount(), 3u);

    // A picture loaded to match the other firmware's is no longer listed.
    ShowPicture(12);
    // Solid blue encodes to the very words WriteOther gave picture 12, so this load removes the
    // difference, and the filtered list has to drop the entry at once.
    LoadPng(WritePng("blue.png", SolidPng(kSizeOf12, kBlue)));
    EXPECT_EQ(Listed(), (std::vector<wxString>{"3", "3"}));
    EXPECT_EQ(StatusText(3), "1 picture differs from other.bin");

    // Without the comparison the marks are the changes since the open again: picture 12.
    Command(ID_STOP_COMPARING);
    // The filter stays on when the comparison stops, so the list goes from the two entries of
    // picture 3 straight to picture 12, which the load above changed. Picture 3 was never edited
    // and disappears.
    EXPECT_EQ(Listed(), (std::vector<wxString>{"12"}));
    EXPECT_EQ(StatusText(3), "1 picture changed");
    ToggleCheck(ID_DIFFERING_ONLY);
    EXPECT_EQ(Listed(), (std::vector<wxString>{"7", "3", "12", "3"}));
}

TEST_F(CompareTest, TheImageIdListSaysWhatItsMarkMeans) {
    // Entries 0 to 2: pictures 7, 3 and 12.
    EditPictureOnShow();
    // The edit was made to picture 7, the one on show after the open, which is entry 0. The
    // multiplication sign and the dot are not ASCII, so the expected text is built from UTF-8
    // explicitly.
    EXPECT_EQ(window->Chooser()->EntryDetails(0), wxString::FromUTF8("11 \u00D7 7 \u25CF changed"));
    EXPECT_EQ(window->Chooser()->EntryDetails(1), wxString::FromUTF8("100 \u00D7 50"));
    CompareWith(WriteOther());
    // The size in the entry remains that of the held firmware, 100 × 50, not the 10 × 5 of the
    // compared one; only the mark and its word are added.
    EXPECT_EQ(window->Chooser()->EntryDetails(1),
              wxString::FromUTF8("100 \u00D7 50 \u25CF differs"));
    EXPECT_EQ(window->Chooser()->EntryDetails(2),
              wxString::FromUTF8("176 \u00D7 132 \u25CF differs"));
}

TEST_F(CompareTest, ExportChangedWritesTheMarkedPicturesOnly) {
    EXPECT_FALSE(MenuEnabled(ID_EXPORT_CHANGED_PNGS)) << "nothing has changed yet";
    EditPictureOnShow();
    AnswerNextFolderQuestion(PathFor("changed"));
    Command(ID_EXPORT_CHANGED_PNGS);
    // Without a comparison the marked pictures are the changed ones, which is picture 7 alone
    // here.
    EXPECT_TRUE(std::filesystem::exists(PathFor("changed/pic7.png")));
    EXPECT_FALSE(std::filesystem::exists(PathFor("changed/pic12.png")));

    CompareWith(WriteOther());
    AnswerNextFolderQuestion(PathFor("differing"));
    Command(ID_EXPORT_CHANGED_PNGS);
    EXPECT_EQ(folderQuestions.back().message, "Select a folder to export the marked pictures to:");
    // Picture 7 belongs to this export as well: its edit makes it differ from other.bin, which has
    // the standard picture 7.
    for (const char* name : {"pic7.png", "pic3.png", "pic12.png"}) {
        EXPECT_TRUE(std::filesystem::exists(PathFor("differing/") + name)) << name;
    }
    EXPECT_EQ(StatusText(0), "Exported 3 pictures to differing/");
}

TEST_F(CompareTest, AFileThatIsNoFirmwareIsRefusedAndTheMarksStay) {
    // A PNG of 2 × 2 pixels is a readable file but too short for a firmware, so the refusal comes
    // from the firmware check and not from the opening of the file.
    const std::string notFirmware = WritePng("picture.png", SolidPng({2, 2}, kRed));
    wxTEST_DIALOG(CompareWith(notFirmware),
                  ExpectOops("Invalid firmware! File doesn't meet minimum length requirements!"));
    EXPECT_FALSE(window->Pictures().Comparing());
    EXPECT_EQ(StatusText(3), "No changes");
}

TEST_F(CompareTest, TheComparedPictureShowsBesideTheOneOnShowFollowsItAndIsRemembered) {
    // Samples the middle pixel of what the pane renders, which is enough to tell solid pictures
    // apart and works for either preview.
    const auto centreOf = [](PreviewPane* pane) {
        const wxImage image = pane->Render();
        return PixelAt(image, image.GetWidth() / 2, image.GetHeight() / 2);
    };
    EXPECT_FALSE(MenuChecked(ID_SHOW_COMPARED));
    ToggleCheck(ID_SHOW_COMPARED);
    // The option alone does not bring up the second pane; it takes the checked option and a
    // comparison together.
    EXPECT_FALSE(window->ComparedPreview()->IsShownOnScreen()) << "nothing is compared yet";

    CompareWith(WriteOther());
    ShowPicture(12);
    ASSERT_TRUE(window->ComparedPreview()->IsShownOnScreen());
    EXPECT_GT(window->ComparedPreview()->GetSize().GetWidth(), 0);
    // Picture 12 is blue only in other.bin, so this pair of checks shows that each pane draws from
    // its own firmware and that the two are not swapped.
    EXPECT_EQ(centreOf(window->ComparedPreview()), OpaqueColourOf(kBlueWord));
    EXPECT_NE(PreviewCentre(), OpaqueColourOf(kBlueWord));
    ShowPicture(7);
    // Picture 7 is the same in both firmwares, so equal centres mean that the second pane followed
    // the change of picture.
    EXPECT_EQ(centreOf(window->ComparedPreview()), PreviewCentre());

    // A compared firmware without the picture on show says so where the picture would be.
    tessel::fixtures::FirmwareSpec without7 = StandardFirmwareSpec();
    without7.pictures.erase(without7.pictures.begin());
    // Guards the erase above, which relies on picture 7 being first. A fresh specification is
    // asked, since the one at hand has already lost that entry.
    ASSERT_EQ(StandardFirmwareSpec().pictures.front().id, 7u);
    CompareWith(WriteFirmware("without7.bin", tessel::fixtures::BuildFirmware(without7).bytes));
    EXPECT_FALSE(window->ComparedPreview()->ShowsPicture());
    EXPECT_EQ(window->ComparedPreview()->Hint(), "The compared firmware has no picture 7.");
    ShowPicture(12);
    EXPECT_TRUE(window->ComparedPreview()->ShowsPicture());

    Command(ID_STOP_COMPARING);
    EXPECT_FALSE(window->ComparedPreview()->IsShownOnScreen());
    // Stopping hides the pane but leaves the option checked, so a later comparison can show it
    // again.
    EXPECT_TRUE(MenuChecked(ID_SHOW_COMPARED));

    // The old window is gone before the next is made, so the check mark of the new one has to come
    // from what was stored. The second round below shows that switching the option off is
    // remembered too.
    Adopt(nullptr);
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    EXPECT_TRUE(MenuChecked(ID_SHOW_COMPARED));
    ToggleCheck(ID_SHOW_COMPARED);
    Adopt(nullptr);
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    EXPECT_FALSE(MenuChecked(ID_SHOW_COMPARED));
}

TEST_F(CompareTest, DifferingPicturesOnlyWithNothingMarkedSaysSoAndIsRemembered) {
    // The lambda reads the window through the fixture at each call, so it still works after the
    // window has been replaced.
    const auto expectSaid = [this](const wxString& words) {
        EXPECT_EQ(window->Chooser()->GetCount(), 0u);
        EXPECT_EQ(window->Preview()->Hint(), words);
        EXPECT_EQ(ScreenReaderDescription(*window->Preview()), words);
        // Written across the middle of the preview, where the picture would be.
        const wxImage preview = window->Preview()->Render();
        bool written = false;
        for (int x = 0; x < preview.GetWidth() && !written; ++x) {
            // Looks through the 16 rows around the middle: a preview 200 high is searched from row
            // 92 to row 107. One pixel off the background colour is enough.
            for (int y = preview.GetHeight() / 2 - 8; y < preview.GetHeight() / 2 + 8; ++y) {
                written = written || PixelAt(preview, x, y) != kGround;
            }
        }
        EXPECT_TRUE(written) << "a blank preview";
    };
    ToggleCheck(ID_DIFFERING_ONLY);
    expectSaid("No picture has changed since the firmware was last opened or saved.");
    // The open firmware compared with its own file has no difference, which empties the list for
    // another reason than above and so needs other words.
    CompareWith(firmwarePath);
    expectSaid("No picture differs from firmware.bin.");
    CompareWith(WriteOther());
    EXPECT_EQ(window->Preview()->Hint(), "") << "pictures are listed again";
    // Picture 7 does not differ and is not listed, so the preview shows picture 3, the first entry
    // left.
    EXPECT_EQ(ScreenReaderName(*window->Preview()),
              wxString::FromUTF8("Picture 3, 100 \u00D7 50, differs"));
    EXPECT_EQ(ScreenReaderDescription(*window->Preview()), "");

    Adopt(nullptr);
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    EXPECT_TRUE(MenuChecked(ID_DIFFERING_ONLY));
    // The restored filter applies to a firmware opened afterwards: nothing has changed in it yet,
    // so its list starts out empty.
    Open(firmwarePath);
    expectSaid("No picture has changed since the firmware was last opened or saved.");
    ToggleCheck(ID_DIFFERING_ONLY);
    EXPECT_EQ(window->Chooser()->GetCount(), 4u);
    Adopt(nullptr);
    Adopt(new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize));
    EXPECT_FALSE(MenuChecked(ID_DIFFERING_ONLY));
}

TEST_F(CompareTest, EachPaneIsCaptionedWithTheNameOfItsFirmware) {
    const auto expectCaptions = [this](const std::string& shown, const std::string& compared) {
        for (const auto& [caption, pane, name] :
             {std::tuple{window->PreviewCaption(), window->Preview(), shown},
              std::tuple{window->ComparedCaption(), window->ComparedPreview(), compared}}) {
            // A failed ASSERT leaves only this lambda, not the test, so the checks after the call
            // still run.
            ASSERT_TRUE(caption->IsShownOnScreen()) << name;
            EXPECT_EQ(caption->GetLabelText(), name);
            EXPECT_EQ(ScreenReaderDescription(*pane), name);
            // Above its own pane, where it can be read.
            const wxRect label = caption->GetScreenRect();
            // Both rectangles are in screen coordinates, so they can be compared whatever the
            // parents of the caption and the pane are.
            const wxRect picture = pane->GetScreenRect();
            EXPECT_GT(label.GetHeight(), 0) << name;
            EXPECT_LE(label.GetBottom(), picture.GetTop()) << name;
            EXPECT_GE(label.GetLeft(), picture.GetLeft()) << name;
            EXPECT_LE(label.GetRight(), picture.GetRight()) << name;
        }
    };
    ToggleCheck(ID_SHOW_COMPARED);
    EXPECT_FALSE(window->PreviewCaption()->IsShownOnScreen()) << "nothing is compared yet";

    CompareWith(WriteOther());
    expectCaptions("firmware.bin", "other.bin");
    // Save As gives the held firmware a new path, and only the caption over its own pane follows.
    AnswerNextFileQuestion(PathFor("renamed.bin"));
    Command(ID_SAVE_AS);
    expectCaptions("renamed.bin", "other.bin");
    // Names alone would not tell two files of the same name apart.
    std::filesystem::create_directory(PathFor("copy"));
    std::filesystem::copy_file(PathFor("renamed.bin"), PathFor("copy/renamed.bin"));
    CompareWith(PathFor("copy/renamed.bin"));
    // Both files are now called renamed.bin, so the captions change from bare names to full paths.
    expectCaptions(PathFor("renamed.bin"), PathFor("copy/renamed.bin"));

    Command(ID_STOP_COMPARING);
    EXPECT_FALSE(window->PreviewCaption()->IsShownOnScreen()) << "the preview is alone again";
    EXPECT_EQ(ScreenReaderDescription(*window->Preview()), "");
}

}  // namespace
