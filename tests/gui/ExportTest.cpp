// File, Export PNG and File, Export All PNGs: the questions, the files read back, and a file that
// cannot be written.

#include <algorithm>
#include <array>
#include <filesystem>

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

#include "pixels/Argb4444.h"
#include "png/PngReader.h"
#include "tests/gui/StandardFirmwareTest.h"

namespace {

namespace fs = std::filesystem;

constexpr int kExportFlags = wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR;

class ExportTest : public StandardFirmwareTest {
protected:
    void ExportPng(const std::string& path) {
        AnswerNextFileQuestion(path);
        Command(ID_EXPORT_PNG);
    }

    void ExportAllPngs(const std::string& chosenFolder) {
        AnswerNextFolderQuestion(chosenFolder);
        Command(ID_EXPORT_ALL_PNGS);
    }

    // The PNG at `path` holds picture `id` exactly as the preview decodes it.
    void ExpectPngOfPicture(const std::string& path, uint32_t id) const {
        tessel::PngReader reader;
        ASSERT_TRUE(reader.Open(path)) << path;
        const tessel::Expected<tessel::PngHeader> headerRead = reader.ReadHeader();
        ASSERT_TRUE(headerRead) << path;
        const tessel::PngHeader& header = *headerRead;
        const tessel::ImageRecord& picture = *window->Document().Firmware()->GetImage(id);
        ASSERT_EQ(header.width, picture.width) << path;
        ASSERT_EQ(header.height, picture.height) << path;
        const tessel::Expected<tessel::ArgbPixels> decoded = reader.DecodeArgb();
        ASSERT_TRUE(decoded) << path;
        const tessel::ArgbPixels& pixels = *decoded;
        for (uint32_t y = 0; y < picture.height; ++y) {
            for (uint32_t x = 0; x < picture.width; ++x) {
                const tessel::Argb8 shown = tessel::DecodeArgb4444(picture.PixelWord(x, y));
                const uint8_t* read = pixels.Row(y) + x * tessel::ArgbPixels::kBytesPerPixel;
                ASSERT_EQ((std::array<uint8_t, 4>{read[0], read[1], read[2], read[3]}),
                          (std::array<uint8_t, 4>{shown.alpha, shown.red, shown.green, shown.blue}))
                    << path << ", pixel (" << x << ", " << y << ")";
            }
        }
    }

    static std::vector<std::string> FilesIn(const std::string& where) {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(where)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

// ---- Export PNG ----

TEST_F(ExportTest, ExportPngWritesThePictureOnShow) {
    ShowPicture(3);
    const std::string path = PathFor("exported.png");
    ExportPng(path);

    ASSERT_EQ(fileQuestions.size(), 2u);  // the open, then this one
    EXPECT_EQ(fileQuestions[1],
              (FileQuestion{"Export the picture as:", "pic3.png",
                            "PNG file (*.png)|*.png;*.PNG|All files (*)|*", kExportFlags}));
    ExpectPngOfPicture(path, 3);
    ExpectUnmarked();
}

TEST_F(ExportTest, ExportPngWritesThePixelsLoadedJustBefore) {
    LoadPng(WritePng("blue.png", SolidPng(kSizeOf7, kBlue)));
    ASSERT_TRUE(window->Document().IsModified());

    const std::string path = PathFor("pic7.png");
    ExportPng(path);
    ExpectPngOfPicture(path, 7);
    EXPECT_TRUE(PictureIsSolid(7, kBlueWord));
    // Exporting saves nothing: the changes are still unsaved.
    EXPECT_TRUE(window->Document().IsModified());
}

TEST_F(ExportTest, ExportPngReplacesAnExistingFile) {
    const std::string path = PathFor("pic7.png");
    tessel::fixtures::WriteFile(path, std::vector<uint8_t>(50000, 0x55));
    ExportPng(path);
    ExpectPngOfPicture(path, 7);
}

// A folder where the file should go, and a folder that does not exist: each is reported, and
// nothing is left behind, neither a stray temporary file nor anything inside the folder.
TEST_F(ExportTest, ExportPngThatCannotBeWrittenSaysSoAndLeavesNothingBehind) {
    const std::string path = PathFor("taken.png");
    fs::create_directory(path);
    const std::string missingFolder = PathFor("missing/pic7.png");

    wxTEST_DIALOG(ExportPng(path),
                  ExpectOops("Could not write " + path + "! (" + path + " is not a regular file)"));
    wxTEST_DIALOG(ExportPng(missingFolder),
                  ExpectOops("Could not write " + missingFolder + "! (cannot create a file in " +
                             PathFor("missing") + ": No such file or directory)"));

    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"firmware.bin", "pngs", "taken.png"}));
    EXPECT_TRUE(fs::is_empty(path));
    ExpectUnmarked();
}

// ---- Export All PNGs ----

TEST_F(ExportTest, ExportAllWritesEveryListedPictureOnceAndLoadAllReadsThemBack) {
    const std::string exported = PathFor("exported");
    ExportAllPngs(exported);

    ASSERT_EQ(folderQuestions.size(), 1u);
    EXPECT_EQ(folderQuestions[0],
              (FolderQuestion{"Select a folder to export to:", wxDD_DEFAULT_STYLE, folder}))
        << "the first export starts in the firmware's folder";
    // Picture 3 is listed twice, picture 41 is not ARGB4444 and not listed.
    EXPECT_EQ(FilesIn(exported), (std::vector<std::string>{"pic12.png", "pic3.png", "pic7.png"}));
    for (const uint32_t id : {7u, 3u, 12u}) {
        ExpectPngOfPicture(exported + "/pic" + std::to_string(id) + ".png", id);
    }
    ExpectUnmarked();

    // Loaded back, every picture shows what it showed: nothing changes, so nothing is marked.
    AnswerNextFolderQuestion(exported);
    Command(ID_LOAD_ALL_PNGS);  // any refusal would fail the test as an unexpected message
    ExpectUnmarked();
}

TEST_F(ExportTest, ExportAllIntoAFolderThatCannotBeMadeSaysSo) {
    const std::string below = firmwarePath + "/pngs";
    wxTEST_DIALOG(ExportAllPngs(below),
                  ExpectOops("Could not create the folder " + below + "! (Not a directory)"));
    EXPECT_EQ(FilesIn(folder), (std::vector<std::string>{"firmware.bin", "pngs"}));
}

// The export goes in the list's order, 7, 3, 12: it stops at 3 and keeps the file written
// before it.
TEST_F(ExportTest, ExportAllStopsAtAFileThatCannotBeWritten) {
    const std::string taken = pngFolder + "/pic3.png";
    fs::create_directory(taken);
    wxTEST_DIALOG(ExportAllPngs(pngFolder), ExpectOops("Could not write " + taken + "! (" + taken +
                                                       " is not a regular file)"));
    EXPECT_EQ(FilesIn(pngFolder), (std::vector<std::string>{"pic3.png", "pic7.png"}));
    ExpectPngOfPicture(pngFolder + "/pic7.png", 7);
    EXPECT_TRUE(fs::is_empty(taken));
}

// ---- Both exports into a folder that holds some of their files ----

struct ReplacingCase {
    const char* name;
    int command;
    const char* title;
    std::vector<std::string> filesAfter;
};

class ExportReplacingTest : public ExportTest,
                            public ::testing::WithParamInterface<ReplacingCase> {};

const ReplacingCase kReplacingCases[] = {
    {"ExportAll",
     ID_EXPORT_ALL_PNGS,
     "Export All PNGs",
     {"notes.txt", "pic12.png", "pic3.png", "pic7.png", "pic99.png"}},
    {"ExportChanged",
     ID_EXPORT_CHANGED_PNGS,
     "Export Changed PNGs",
     {"notes.txt", "pic7.png", "pic99.png"}},
};

// The folder holds picture 7 twice, once as pic00007.png: both count as replaced, and afterwards
// the folder holds it once. No export writes the others.
TEST_P(ExportReplacingTest, AsksOnceBeforeReplacingFilesAndCancelWritesNothing) {
    EditPictureOnShow();  // picture 7 changed: the one Export Changed PNGs writes
    const std::string theme = PathFor("theme");
    fs::create_directory(theme);
    const std::vector<uint8_t> old(100, 0x55);
    for (const char* name : {"pic7.png", "pic00007.png", "pic99.png", "notes.txt"}) {
        tessel::fixtures::WriteFile(theme + "/" + name, old);
    }
    const auto question = [](int answer) {
        return ExpectMessage("Replace 2 files in theme?", GetParam().title,
                             wxOK | wxCANCEL | wxCANCEL_DEFAULT, answer)
            .WithDetail(
                "Each file is replaced by the picture it names; a file naming a picture in "
                "another spelling (such as pic00102.png for picture 102) is removed, so that the "
                "folder holds each picture once.\npic00007.png\npic7.png")
            .WithLabels("&Replace", "&Cancel");
    };
    const auto exportInto = [this](const std::string& chosen) {
        AnswerNextFolderQuestion(chosen);
        Command(GetParam().command);
    };

    wxTEST_DIALOG(exportInto(theme), question(wxID_CANCEL));
    EXPECT_EQ(FilesIn(theme),
              (std::vector<std::string>{"notes.txt", "pic00007.png", "pic7.png", "pic99.png"}));
    EXPECT_EQ(tessel::fixtures::ReadFile(theme + "/pic7.png"), old);

    wxTEST_DIALOG(exportInto(theme), question(wxID_OK));
    EXPECT_EQ(FilesIn(theme), GetParam().filesAfter);
    ExpectPngOfPicture(theme + "/pic7.png", 7);
    EXPECT_EQ(tessel::fixtures::ReadFile(theme + "/pic99.png"), old);
}

INSTANTIATE_TEST_SUITE_P(BothExports, ExportReplacingTest, ::testing::ValuesIn(kReplacingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Before any firmware is open ----

class NoFirmwareExportTest : public WindowTest {};

TEST_F(NoFirmwareExportTest, BothExportsAreRefusedAndAskNothing) {
    EXPECT_FALSE(Command(ID_EXPORT_PNG));
    EXPECT_FALSE(Command(ID_EXPORT_ALL_PNGS));
    EXPECT_TRUE(fileQuestions.empty());
    EXPECT_TRUE(folderQuestions.empty());
}

}  // namespace
