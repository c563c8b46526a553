#include <gtest/gtest.h>

#include <filesystem>

#include "PngExport.h"
#include "PngFolderExport.h"
#include "PngMessages.h"
#include "PngTestSupport.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;
using testing::Load;

class PngFolderExport : public testing::PngFolderTest {};

std::vector<uint8_t> FolderFirmware() {
    fixtures::FirmwareSpec spec;
    spec.pictures = {{7, 3, 2}, {41, 2, 2, 0x565}, {5, 0, 4}, {3, 2, 3}, {7, 3, 2}};
    return fixtures::BuildFirmware(spec).bytes;
}

TEST_F(PngFolderExport, WritesEachListedPictureOnceAsPicIdPngInAFolderItCreates) {
    const auto firmware = Load(FolderFirmware());
    const std::string folder = PathOf("a/b");
    const FolderExportResult result = ExportAllPngs(*firmware, folder);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.written,
              (std::vector<std::string>{folder + "/pic7.png", folder + "/pic3.png"}));
    EXPECT_EQ(result.empty, std::vector<uint32_t>{5});
    for (const uint32_t id : {7u, 3u}) {
        const std::string single = PathOf("single.png");
        ASSERT_TRUE(ExportPng(*firmware, id, single).ok);
        EXPECT_EQ(fixtures::ReadFile(folder + "/pic" + std::to_string(id) + ".png"),
                  fixtures::ReadFile(single));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 2);
}

TEST_F(PngFolderExport, WritesRgb565PicturesTooInRowOrderWhenAllFormatsAreChosen) {
    fixtures::FirmwareSpec spec;
    spec.pictures = {{7, 3, 2},     {41, 2, 2, fixtures::kRgb565},
                     {42, 2, 2, 1}, {43, 0, 2, fixtures::kRgb565},
                     {3, 2, 3},     {41, 2, 2, fixtures::kRgb565}};
    const auto firmware = Load(fixtures::BuildFirmware(spec).bytes);
    const std::string folder = PathOf("all");
    const FolderExportResult result = ExportAllPngs(*firmware, folder, PictureFormats::kAll);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(result.written, (std::vector<std::string>{folder + "/pic7.png", folder + "/pic41.png",
                                                        folder + "/pic3.png"}));
    EXPECT_EQ(result.empty, std::vector<uint32_t>{43});
    const std::string single = PathOf("single.png");
    ASSERT_TRUE(ExportPng(*firmware, 41, single, PictureFormats::kAll).ok);
    EXPECT_EQ(fixtures::ReadFile(folder + "/pic41.png"), fixtures::ReadFile(single));

    const FolderExportResult byDefault = ExportAllPngs(*firmware, PathOf("default"));
    ASSERT_TRUE(byDefault.ok) << byDefault.message;
    EXPECT_EQ(byDefault.written,
              (std::vector<std::string>{PathOf("default/pic7.png"), PathOf("default/pic3.png")}));
}

TEST_F(PngFolderExport, StopsAtTheFirstFileItCannotWrite) {
    const auto firmware = Load(FolderFirmware());
    fs::create_directories(PathOf("pic3.png"));  // a folder where the PNG should go
    const FolderExportResult result = ExportAllPngs(*firmware, m_folder.string());
    EXPECT_FALSE(result.ok);
    const std::string blocked = PathOf("pic3.png");
    EXPECT_EQ(result.message.rfind("Could not write " + blocked + "! (", 0), 0u) << result.message;
    EXPECT_EQ(result.written, std::vector<std::string>{PathOf("pic7.png")});

    const std::string file = PathOf("pic7.png");
    const FolderExportResult notAFolder = ExportAllPngs(*firmware, file);
    EXPECT_FALSE(notAFolder.ok);
    EXPECT_EQ(notAFolder.message.rfind("Could not create the folder " + file + "! (", 0), 0u)
        << notAFolder.message;
    EXPECT_TRUE(notAFolder.written.empty());
}

}  // namespace
}  // namespace tessel
