#pragma once

#include <cstddef>

#include <wx/filehistory.h>
#include <wx/string.h>

class wxMenu;

// File, Open Recent: the firmwares opened or saved before, kept in the settings. While there are
// none the menu says so rather than opening empty.
class RecentFiles {
public:
    // The files the settings keep.
    RecentFiles();
    RecentFiles(const RecentFiles&) = delete;
    RecentFiles& operator=(const RecentFiles&) = delete;

    // Lists the files in `menu`, the window's Open Recent, from now on; `placeholderId` is the
    // identifier of the line saying there are none.
    void ShowIn(wxMenu& menu, int placeholderId);
    // First in the menu from now on, and kept.
    void Add(const wxString& path);
    // The file of the menu's entry `index`, counted from 0; empty for none.
    wxString Path(size_t index) const;

private:
    void ShowPathsPlain();

    wxMenu* m_menu = nullptr;
    int m_placeholderId = 0;
    wxFileHistory m_history;
};
