// The window's counts in the user's language: the catalogue's plural forms and the locale's
// grouping under German, and the English ones, grouped by commas as always, under C.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include <wx/cmdproc.h>
#include <wx/intl.h>
#include <wx/menu.h>
#include <wx/translation.h>

#include "app/CommandTable.h"
#include "app/CommandWiring.h"
#include "app/History.h"
#include "app/StatusText.h"

namespace {

struct Counts {
    size_t count;
    const char* english;
    const char* german;
};

// Puts the window's German catalogue in force for as long as it lives.
class German {
public:
    German() {
        m_ready = m_locale.Init("de_DE.UTF-8", "de", "de_DE.UTF-8", false);
        if (m_ready) {
            wxFileTranslationsLoader::AddCatalogLookupPathPrefix(TESSEL_BUILD_LOCALE_DIR);
            m_ready = m_locale.AddCatalog("tessel");
        }
    }
    // False when the locale or the catalogue is missing; ./test.sh generates the locale.
    bool Ready() const { return m_ready; }

private:
    wxLocale m_locale;
    bool m_ready = false;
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
        const German german;
        ASSERT_TRUE(german.Ready()) << "the locale de_DE.UTF-8 or the catalogue is missing";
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

// Edit, Undo and Redo name the step each would take in one sentence, which German words in its
// own order ("Rückgängig: ..."), where the toolkit's own labels glue its "&Undo " to the name.
TEST(WindowLanguage, UndoAndRedoNameTheirStepInOneSentence) {
    class Step : public wxCommand {
    public:
        explicit Step(const wxString& name) : wxCommand(true, name) {}
        bool Do() override { return true; }
        bool Undo() override { return true; }
    };
    wxMenu menu;
    menu.Append(wxID_UNDO, "&Undo\tCtrl+Z");
    menu.Append(wxID_REDO, "&Redo\tCtrl+Shift+Z");
    History history;
    history.SetEditMenu(&menu);
    history.Submit(new Step("Load PNG"));
    EXPECT_EQ(menu.GetLabel(wxID_UNDO), "&Undo Load PNG\tCtrl+Z");
    EXPECT_EQ(menu.GetLabel(wxID_REDO), "&Redo\tCtrl+Shift+Z");
    history.Undo();
    EXPECT_EQ(menu.GetLabel(wxID_UNDO), "&Undo\tCtrl+Z");
    EXPECT_EQ(menu.GetLabel(wxID_REDO), "&Redo Load PNG\tCtrl+Shift+Z");
    {
        const German german;
        ASSERT_TRUE(german.Ready()) << "the locale de_DE.UTF-8 or the catalogue is missing";
        history.Redo();
        EXPECT_EQ(menu.GetLabel(wxID_UNDO), wxString::FromUTF8("&Rückgängig: Load PNG\tCtrl+Z"));
        history.Undo();
        EXPECT_EQ(menu.GetLabel(wxID_REDO),
                  wxString::FromUTF8("&Wiederholen: Load PNG\tCtrl+Shift+Z"));
    }
    history.SetEditMenu(nullptr);
}

// Alt and a menu's mnemonic reach each of its items in German too: the translations chose their
// own letters, and no two items of one menu share one.
TEST(WindowLanguage, NoTwoItemsOfAGermanMenuShareAMnemonic) {
    const German german;
    ASSERT_TRUE(german.Ready()) << "the locale de_DE.UTF-8 or the catalogue is missing";
    const std::unique_ptr<wxMenuBar> bar(BuildMenuBar(WindowCommands()).bar);
    ASSERT_EQ(bar->GetMenuLabel(0), "&Datei") << "the German words are not in force";
    std::vector<const wxMenu*> menus;
    for (size_t menu = 0; menu < bar->GetMenuCount(); ++menu) {
        menus.push_back(bar->GetMenu(menu));
    }
    for (size_t next = 0; next < menus.size(); ++next) {
        std::map<wxChar, wxString> taken;
        for (const wxMenuItem* item : menus[next]->GetMenuItems()) {
            if (item->GetSubMenu() != nullptr) {
                menus.push_back(item->GetSubMenu());
            }
            const wxString label = item->GetItemLabel().BeforeFirst('\t');
            const int amp = label.Find('&');
            if (amp == wxNOT_FOUND || static_cast<size_t>(amp) + 1 >= label.length()) {
                continue;
            }
            const wxChar key = wxToupper(label[static_cast<size_t>(amp) + 1]);
            const auto [other, added] = taken.emplace(key, label);
            EXPECT_TRUE(added) << label.utf8_string() << " and " << other->second.utf8_string()
                               << " share " << wxString(key).utf8_string();
        }
    }
}

}  // namespace
