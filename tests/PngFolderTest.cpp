/*
 * Checks which files of a folder count as a picture's PNG and which ID each name gives.
 * ListPicturePngs lists them sorted by name, SpellsPictureOtherwise tells whether a name stands
 * for an ID without being the name an export writes, and RemoveOtherSpellingsOf deletes such files
 * for the IDs asked. The tests fill a temporary folder with near misses and compare what is listed
 * or left.
 */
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
    // Case counts in both the name and the extension, so PIC5.PNG, Pic5.png and pic5.PNG are left
    // out, as are names that begin with anything but pic or end in anything but .png. The others
    // are listed even when no ID can be read from them.
    for (const char* name : {"pic7.png", "pic12.old.png", "pic00005.png", "picture.png", "pic.png",
                             "pic-1.png", "PIC5.PNG", "Pic5.png", "pic5.PNG", ".pic9.png",
                             "apic3.png", "pic3.png.bak", "pic 4.png"}) {
        fixtures::WriteFile(PathOf(name), {1});
    }
    fs::create_directories(PathOf("pic8.png"));
    // A link to a regular file counts as one, so pic70 is listed. The folder pic8.png and the link
    // pic71, which leads nowhere, are not.
    fs::create_symlink(PathOf("pic7.png"), PathOf("pic70.png"));
    fs::create_symlink(PathOf("nothing-there"), PathOf("pic71.png"));

    const Expected<std::vector<PicturePng>> listing = ListPicturePngs(m_folder.string());
    ASSERT_TRUE(listing.has_value()) << testing::MessageOf(listing);
    std::vector<std::pair<std::string, std::optional<uint32_t>>> found;
    for (const PicturePng& file : *listing) {
        EXPECT_EQ(fs::path(file.path).parent_path(), m_folder);
        found.emplace_back(fs::path(file.path).filename().string(), file.id);
    }
    // The order is that of the bytes: space, minus, dot, digits, letters, so pic7.png comes before
    // pic70.png. A number may have a space, a sign or zeros before it, and a negative one wraps
    // around in 32 bits, so -1 reads as 4294967295.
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
    // A missing folder is an error here, which keeps it apart from one that is merely empty.
    const Expected<std::vector<PicturePng>> none = ListPicturePngs(missing);
    EXPECT_FALSE(none.has_value());
    EXPECT_EQ(testing::MessageOf(none).rfind("Could not list " + missing + "! (", 0), 0u)
        << testing::MessageOf(none);
}

TEST(PngFolderSpelling, AnotherSpellingNamesTheSamePictureUnderAnotherName) {
    // The answer depends on the pair of name and ID. The number -4294967194 wraps to 4294967296 -
    // 4294967194 = 102, so that name does stand for picture 102.
    const struct {
        const char* path;
        uint32_t id;
        bool other;
    } cases[] = {
        {"theme/pic00102.png", 102, true},
        {"theme/pic+102.png", 102, true},
        {"theme/pic 102.png", 102, true},
        {"pic-4294967194.png", 102, true},
        // The name an export writes is the picture's own.
        {"theme/pic102.png", 102, false},
        {"theme/pic0102.png", 103, false},
        // Names Load All PNGs reads no ID from, or does not read.
        {"theme/pic0102.old.png", 102, false},
        {"theme/PIC0102.png", 102, false},
        {"theme/pic0102.PNG", 102, false},
        {"theme/picture102.png", 102, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpellsPictureOtherwise(c.path, c.id), c.other) << c.path << " " << c.id;
    }
}

TEST_F(PngFolder, RemovesOnlyTheOtherSpellingsOfTheIdsAsked) {
    for (const char* name :
         {"pic5.png", "pic00005.png", "pic+5.png", ".pic05.png", "pic006.png", "pic7.png"}) {
        fixtures::WriteFile(PathOf(name), {1});
    }
    // Of the IDs asked, 5 has two other spellings, 7 has only the name an export writes and 9 has
    // no file. ID 6 is spelled otherwise but was not asked for, so pic006.png has to stay.
    const SpellingsRemoval removal = RemoveOtherSpellingsOf({5, 7, 9}, m_folder.string());
    EXPECT_FALSE(removal.failure);
    std::vector<std::string> removed;
    for (const PicturePng& file : removal.removed) {
        removed.push_back(fs::path(file.path).filename().string());
        EXPECT_EQ(file.id, 5u);
    }
    // In order of name, where the plus sign comes before the digit 0.
    EXPECT_EQ(removed, (std::vector<std::string>{"pic+5.png", "pic00005.png"}));
    for (const char* name : {"pic5.png", ".pic05.png", "pic006.png", "pic7.png"}) {
        EXPECT_TRUE(fs::exists(PathOf(name))) << name;
    }
    // A folder that is not there holds none; one that is a file cannot be listed.
    const SpellingsRemoval missing = RemoveOtherSpellingsOf({5}, PathOf("missing"));
    EXPECT_FALSE(missing.failure);
    EXPECT_TRUE(missing.removed.empty());
    const SpellingsRemoval file = RemoveOtherSpellingsOf({5}, PathOf("pic5.png"));
    ASSERT_TRUE(file.failure);
    EXPECT_EQ(file.failure->code, ErrorCode::kCannotListFolder);
}

}  // namespace
}  // namespace tessel
