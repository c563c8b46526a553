// The Windows window on a German desktop, with the catalogues that lie beside it as they lie in
// the zip: wxWidgets' own texts in German too, so that its menus name the keys "Strg+S", as GTK
// does on Linux, and its dialogs speak German.

#include <gtest/gtest.h>
#include <wx/accel.h>
#include <wx/init.h>
#include <wx/translation.h>

#include "app/Translation.h"

namespace {

TEST(WindowLanguage, WxWidgetsOwnTextsAreGermanBesideTessels) {
    UseUserLanguage();
    // Tessel's own catalogue.
    EXPECT_EQ(wxGetTranslation("&File"), "&Datei");
    // wxWidgets' catalogue: a menu item's keys, as the menu shows them, and a dialog's button.
    EXPECT_EQ(wxAcceleratorEntry(wxACCEL_CTRL, 'S').ToString(), "Strg+S");
    EXPECT_EQ(wxAcceleratorEntry(wxACCEL_CTRL | wxACCEL_SHIFT, 'S').ToString(), "Strg+Umschalt+S");
    EXPECT_EQ(wxGetTranslation("Cancel"), "Abbrechen");
}

}  // namespace

int main(int argc, char** argv) {
    const wxInitializer wx;
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
