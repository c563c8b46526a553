#include "RunLock.h"

#include <wx/window.h>

RunLock::RunLock(wxWindow& window) : m_window(window) {
    Bind(wxEVT_MENU, &RunLock::OnMenu, this);
    Bind(wxEVT_CLOSE_WINDOW, &RunLock::OnClose, this);
    m_window.PushEventHandler(this);
}

RunLock::~RunLock() {
    m_window.RemoveEventHandler(this);
    if (m_closeRequested) {
        wxWindow& window = m_window;
        window.CallAfter([&window] { window.Close(false); });
    }
}

void RunLock::OnMenu(wxCommandEvent&) {
    // Dropped: whatever it would do could not wait for the run, nor run beside it.
}

void RunLock::OnClose(wxCloseEvent& event) {
    if (!event.CanVeto()) {
        event.Skip();
        return;
    }
    event.Veto();
    m_closeRequested = true;
}
