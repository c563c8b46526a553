#include "app/RunLock.h"

#include <wx/window.h>

RunLock::RunLock(wxWindow& window, Runner& runner)
    : m_window(window), m_runner(runner), m_run(runner) {
    Bind(wxEVT_MENU, &RunLock::OnMenu, this);
    Bind(wxEVT_CLOSE_WINDOW, &RunLock::OnClose, this);
    m_window.PushEventHandler(this);
}

RunLock::~RunLock() {
    m_window.RemoveEventHandler(this);
    if (m_closeRequested) {
        m_runner.CloseWhenNoRun(m_window);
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
