#pragma once

#include <cstddef>

#include <wx/filehistory.h>
#include <wx/string.h>

class WindowSettings;
class wxMenu;

// File, Open Recent: the firmwares opened or saved before, kept in the settings. While there are
// none the menu says so rather than opening empty.
class RecentFiles {
public:
    // Fills `menu`, which the window shows as Open Recent, from `settings`; `placeholderId` is
    // the identifier of the line saying there are none.
    RecentFiles(wxMenu& menu, WindowSettings& settings, int placeholderId);
    RecentFiles(const RecentFiles&) = delete;
    RecentFiles& operator=(const RecentFiles&) = delete;

    // First in the menu from now on, and kept.
    void Add(const wxString& path);
    // The file of the menu's entry `index`, counted from 0; empty for none.
    wxString Path(size_t index) const;

private:
    wxMenu& m_menu;
    WindowSettings& m_settings;
    int m_placeholderId;
    wxFileHistory m_history;
};
