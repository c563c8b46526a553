#include <gtest/gtest.h>

#include <filesystem>

#include "png/PictureFolder.h"
#include "tests/PngTestSupport.h"

namespace tessel {
namespace {

namespace fs = std::filesystem;

class PngFolder : public testing::PngFolderTest {};

TEST_F(PngFolder, ListsMatchingRegularFilesSortedByNameWithTheirIds) {
#ifdef _WIN32
    GTEST_SKIP() << "lists names differing only in case and symbolic links, which a Windows "
                    "folder cannot hold without a privilege";
#endif
    for (const char* name : {"pic7.png", "pic12.old.png", "pic00005.png", "picture.png", "pic.png",
                             "pic-1.png", "PIC5.PNG", "Pic5.png", "pic5.PNG", ".pic9.png",
                             "apic3.png", "pic3.png.bak", "pic 4.png"}) {
        fixtures::WriteFile(PathOf(name), {1});
    }
    fs::create_directories(PathOf("pic8.png"));
    fs::create_symlink(PathOf("pic7.png"), PathOf("pic70.png"));
    fs::create_symlink(PathOf("nothing-there"), PathOf("pic71.png"));

    const Expected<std::vector<PicturePng>> listing = ListPicturePngs(m_folder.string());
    ASSERT_TRUE(listing.has_value()) << testing::MessageOf(listing);
    std::vector<std::pair<std::string, std::optional<uint32_t>>> found;
    for (const PicturePng& file : *listing) {
        EXPECT_EQ(fs::path(file.path).parent_path(), m_folder);
        found.emplace_back(fs::path(file.path).filename().string(), file.id);
    }
    const std::vector<std::pair<std::string, std::optional<uint32_t>>> expected = {
        {"pic 4.png", 4u},    {"pic-1.png", 4294967295u},      {"pic.png", std::nullopt},
        {"pic00005.png", 5u}, {"pic12.old.png", std::nullopt}, {"pic7.png", 7u},
        {"pic70.png", 70u},   {"picture.png", std::nullopt},
    };
    EXPECT_EQ(found, expected);
}

TEST_F(PngFolder, AnEmptyFolderListsNothingAndAMissingOneIsAnError) {
    const Expected<std::vector<PicturePng>> empty = ListPicturePngs(m_folder.string());
    EXPECT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());

    const std::string missing = PathOf("missing");
    const Expected<std::vector<PicturePng>> none = ListPicturePngs(missing);
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(testing::MessageOf(none).rfind("Could not list " + missing + "! (", 0), 0u)
        << testing::MessageOf(none);
}

}  // namespace
}  // namespace tessel
