// The window's counts in the user's language: the catalogue's plural forms and the locale's
// grouping under German, and the English ones, grouped by commas as always, under C.

#include <gtest/gtest.h>

#include <wx/intl.h>
#include <wx/translation.h>

#include "app/StatusText.h"

namespace {

struct Counts {
    size_t count;
    const char* english;
    const char* german;
};

TEST(WindowLanguage, CountsTakeTheLanguagesPluralFormsAndGrouping) {
    const std::vector<Counts> pictures = {
        {1, "1 picture", "1 Bild"},
        {2, "2 pictures", "2 Bilder"},
        {2500, "2,500 pictures", "2.500 Bilder"},
    };
    const std::vector<Counts> differing = {
        {0, "No pictures differ from b.bin", "Kein Bild weicht von b.bin ab"},
        {1, "1 picture differs from b.bin", "1 Bild weicht von b.bin ab"},
        {1234, "1,234 pictures differ from b.bin", "1.234 Bilder weichen von b.bin ab"},
    };
    for (const Counts& c : pictures) {
        EXPECT_EQ(PictureCount(c.count), c.english);
    }
    {
        wxLocale german;
        ASSERT_TRUE(german.Init("de_DE.UTF-8", "de", "de_DE.UTF-8", false))
            << "the locale de_DE.UTF-8 is missing; ./test.sh generates it";
        wxFileTranslationsLoader::AddCatalogLookupPathPrefix(TESSEL_BUILD_LOCALE_DIR);
        ASSERT_TRUE(german.AddCatalog("tessel"));
        for (const Counts& c : pictures) {
            EXPECT_EQ(PictureCount(c.count), wxString::FromUTF8(c.german));
        }
        for (const Counts& c : differing) {
            EXPECT_EQ(DifferStatusText(c.count, "b.bin"), wxString::FromUTF8(c.german));
        }
        EXPECT_EQ(FileCount(1), "1 Datei");
        EXPECT_EQ(ByteCount(8192), "8.192 Bytes");
        // German writes a space before the percent sign, one that keeps it on the number's line.
        EXPECT_EQ(ZoomStatusText(2, 1, false), wxString::FromUTF8("200\u00A0%"));
        EXPECT_EQ(ZoomStatusText(1, 2, true), wxString::FromUTF8("Angepasst 50\u00A0%"));
    }
    EXPECT_EQ(ZoomStatusText(2, 1, false), "200%");
    EXPECT_EQ(ZoomStatusText(1, 2, true), "Fit 50%");
    // Gone with the locale: the window's English again.
    for (const Counts& c : differing) {
        EXPECT_EQ(DifferStatusText(c.count, "b.bin"), c.english);
    }
}

}  // namespace
