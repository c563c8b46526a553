// What commands ask before they start: whether there is a firmware to act on, and the folder a
// folder question starts in.

#include <wx/config.h>
#include <wx/filename.h>

#include "app/MainWindow.h"
#include "app/Messages.h"

bool MainWindow::FirmwareHeld(const char* refusal) const {
    if (!m_document.HasFirmware()) {
        ShowOops(refusal);
        return false;
    }
    return true;
}

wxString MainWindow::StartingFolder(const char* key) const {
    const wxString last = wxConfigBase::Get()->Read(key, wxString());
    if (!last.empty() && wxFileName::DirExists(last)) {
        return last;
    }
    return m_document.Path().empty() ? wxString() : wxFileName(m_document.Path()).GetPath();
}
