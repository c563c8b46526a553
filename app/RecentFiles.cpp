#include "app/RecentFiles.h"

#include <wx/config.h>
#include <wx/menu.h>
#include <wx/translation.h>

#include "app/Messages.h"

namespace {

constexpr wxChar32 kLeftToRightEmbedding = 0x202A;

}  // namespace

RecentFiles::RecentFiles() {
    m_history.Load(*wxConfigBase::Get());
}

void RecentFiles::ShowIn(wxMenu& menu, int placeholderId) {
    m_menu = &menu;
    m_placeholderId = placeholderId;
    m_history.UseMenu(m_menu);
    m_history.AddFilesToMenu(m_menu);
    ShowPathsPlain();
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
    ShowPathsPlain();
    m_history.Save(*wxConfigBase::Get());
}

// On Windows wxWidgets puts a left-to-right embedding (U+202A) before each path, for desktops
// that write from right to left, and closes it nowhere; a font without the mark, as Wine's menus
// have, draws a box there. Every language the window speaks is written from left to right.
void RecentFiles::ShowPathsPlain() {
    if (m_menu == nullptr) {
        return;
    }
    for (size_t i = 0; i < m_history.GetCount(); ++i) {
        wxMenuItem* item = m_menu->FindItem(m_history.GetBaseId() + static_cast<int>(i));
        if (item == nullptr) {
            continue;
        }
        wxString label = item->GetItemLabel();
        if (label.Replace(wxString(wxUniChar(kLeftToRightEmbedding)), wxString()) > 0) {
            item->SetItemLabel(label);
        }
    }
}

wxString RecentFiles::Path(size_t index) const {
    return index < m_history.GetCount() ? m_history.GetHistoryFile(index) : wxString();
}
