#include "app/WindowPlace.h"

#include <wx/persist.h>
#include <wx/persist/toplevel.h>

namespace {

// The toolkit's keys as the settings file names them, in the [Window] group where earlier
// versions kept the place; the toolkit's own names for the rest (its measures of the window
// manager's decorations).
class SettingsFileKeys : public wxPersistenceManager {
public:
    wxString GetKey(const wxPersistentObject& who, const wxString& name) const override {
        if (who.GetKind() != wxPERSIST_TLW_KIND) {
            return wxPersistenceManager::GetKey(who, name);
        }
        static const struct {
            const char* toolkit;
            const char* file;
        } kKeys[] = {{"x", "X"},
                     {"y", "Y"},
                     {"w", "Width"},
                     {"h", "Height"},
                     {"Maximized", "Maximized"},
                     {"Iconized", "Iconized"}};
        for (const auto& key : kKeys) {
            if (name == key.toolkit) {
                return wxString("Window/") + key.file;
            }
        }
        return "Window/" + name;
    }
};

// A maximized or minimized window keeps the size and place it returns to, as it left them.
class KeptPlace : public wxPersistentTLW {
public:
    using wxPersistentTLW::wxPersistentTLW;

    void Save() const override {
        const wxTopLevelWindow* window = Get();
        if (window->IsMaximized() || window->IsIconized()) {
            SaveValue("Maximized", window->IsMaximized());
            return;
        }
        wxPersistentTLW::Save();
    }
};

}  // namespace

void KeepWindowPlace(wxTopLevelWindow& window) {
    static SettingsFileKeys keys;
    wxPersistenceManager::Set(keys);
    wxPersistenceManager::Get().RegisterAndRestore(&window, new KeptPlace(&window));
}
