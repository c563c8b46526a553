#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "png/PictureName.h"

namespace tessel {
namespace {

TEST(PictureName, TakesTheDecimalNumberAfterTheFirstLowercaseC) {
    const struct {
        std::string name;
        std::optional<uint32_t> id;
    } cases[] = {
        {"pic5", 5u},
        {"pic00005", 5u},
        {"pic+5", 5u},
        {"pic 5", 5u},
        {"pic\t\n5", 5u},
        {"pic\v\f\r5", 5u},
        {"Pic5", 5u},
        {"pic0", 0u},
        {"pic-0", 0u},
        {"pic4294967295", 4294967295u},
        {"pic-1", 4294967295u},
        {"pic-4294967295", 1u},
        {"pic000000000000004294967295", 4294967295u},
        // Only the first c counts; later ones belong to the number part.
        {"picc5", std::nullopt},
        {"Xc7", 7u},
        {"c12", 12u},
        {"pic5a", std::nullopt},
        {"pic5 ", std::nullopt},
        {"pic", std::nullopt},
        {"picture", std::nullopt},
        {"pic12.old", std::nullopt},
        {"pic4294967296", std::nullopt},
        {"pic-4294967296", std::nullopt},
        {"pic99999999999999999999", std::nullopt},
        {"PIC5", std::nullopt},
        {"12", std::nullopt},  // no c, however it reads after it
        {"pic+", std::nullopt},
        {"pic-", std::nullopt},
        {"pic+-5", std::nullopt},
        {"pic 5 5", std::nullopt},
        {"pic0x10", std::nullopt},
        {"pic1e3", std::nullopt},
        {"", std::nullopt},
        {std::string("pic5\0", 5), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PictureIdFromName(c.name), c.id) << '"' << c.name << '"';
    }
}

TEST(PictureName, APictureFileIsPicAnythingDotPngInTheCaseWritten) {
    const struct {
        std::string fileName;
        bool matches;
    } cases[] = {
        {"pic5.png", true},  {"pic.png", true},    {"picture.png", true},   {"pic12.old.png", true},
        {"pic 4.png", true}, {"pic5a.png", true},  {"PIC5.PNG", false},     {"Pic5.png", false},
        {"pic5.PNG", false}, {"apic3.png", false}, {"pic3.png.bak", false}, {"pic5", false},
        {"pi.png", false},   {"picpng", false},    {".png", false},         {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsPictureFileName(c.fileName), c.matches) << '"' << c.fileName << '"';
    }
}

TEST(PictureName, TheFileNameOfAPictureReadsBackAsItsId) {
    for (const uint32_t id : {0u, 7u, 40u, 4294967295u}) {
        const std::string name = PictureFileName(id);
        EXPECT_EQ(name, "pic" + std::to_string(id) + ".png");
        // The extension has to go first, since the parser rejects text after the digits, as with
        // pic12.old.
        EXPECT_EQ(PictureIdFromName(name.substr(0, name.rfind('.'))), id) << name;
    }
}

// A folder and a name are joined as std::filesystem joins them on Linux, with a '/' on Windows
// too, where a folder may also end in a backslash or be a drive.
TEST(PictureName, AFileInAFolderIsJoinedWithOneSlash) {
    const struct {
        std::string folder;
        std::string joined;
    } cases[] = {
        {"pictures", "pictures/pic7.png"},
        {"pictures/", "pictures/pic7.png"},
        {"/", "/pic7.png"},
        {"", "pic7.png"},
        {"a b/c", "a b/c/pic7.png"},
#ifdef _WIN32
        {"C:\\Users\\me\\", "C:\\Users\\me\\pic7.png"},
        {"C:\\Users\\me", "C:\\Users\\me/pic7.png"},
        {"C:", "C:pic7.png"},
#else
        {"a\\", "a\\/pic7.png"},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PathInFolder(c.folder, "pic7.png"), c.joined) << '"' << c.folder << '"';
#ifndef _WIN32
        EXPECT_EQ(PathInFolder(c.folder, "pic7.png"),
                  (std::filesystem::path(c.folder) / "pic7.png").string())
            << '"' << c.folder << '"';
#endif
    }
}

}  // namespace
}  // namespace tessel
