// File, Open Recent: the firmwares opened or saved before, kept in the settings, and what the menu
// shows while there are none.

#include <wx/config.h>
#include <wx/filehistory.h>
#include <wx/menu.h>

#include "app/MainWindow.h"
#include "app/Messages.h"

void MainWindow::ShowRecentFiles() {
    if (m_fileHistory->GetCount() == 0 && m_recentMenu->FindItem(ID_NO_RECENT_FILES) == nullptr) {
        m_recentMenu->Append(ID_NO_RECENT_FILES, texts::kNoRecentFiles)->Enable(false);
    }
}

void MainWindow::AddRecentFile(const wxString& path) {
    // The history numbers its own entries; the placeholder would stand among them.
    if (m_recentMenu->FindItem(ID_NO_RECENT_FILES) != nullptr) {
        m_recentMenu->Destroy(ID_NO_RECENT_FILES);
    }
    m_fileHistory->AddFileToHistory(path);
    m_fileHistory->Save(*wxConfigBase::Get());
}
