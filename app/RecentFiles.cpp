#include "app/RecentFiles.h"

#include <wx/config.h>
#include <wx/menu.h>
#include <wx/translation.h>

#include "app/Messages.h"

RecentFiles::RecentFiles() {
    m_history.Load(*wxConfigBase::Get());
}

void RecentFiles::ShowIn(wxMenu& menu, int placeholderId) {
    m_menu = &menu;
    m_placeholderId = placeholderId;
    m_history.UseMenu(m_menu);
    m_history.AddFilesToMenu(m_menu);
    if (m_history.GetCount() == 0) {
        m_menu->Append(m_placeholderId, _(texts::kNoRecentFiles))->Enable(false);
    }
}

void RecentFiles::Add(const wxString& path) {
    // The history numbers its own entries; the placeholder would stand among them.
    if (m_menu != nullptr && m_menu->FindItem(m_placeholderId) != nullptr) {
        m_menu->Destroy(m_placeholderId);
    }
    m_history.AddFileToHistory(path);
    m_history.Save(*wxConfigBase::Get());
}

wxString RecentFiles::Path(size_t index) const {
    return index < m_history.GetCount() ? m_history.GetHistoryFile(index) : wxString();
}
