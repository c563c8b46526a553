#pragma once

#include <wx/event.h>

#include "app/Runner.h"

class wxWindow;

// Keeps the window's commands out while the threads of a run over many files are reading the
// firmware. The run's progress dialog lets events through so that it can repaint and take Cancel,
// and it leaves the window itself working so that its close button still reaches it; a menu
// command or shortcut that arrived meanwhile could otherwise open, change or close the firmware
// under the threads. While a lock is held, every menu command is dropped, and a request to close
// the window cancels the run and closes the window once `runner` says the run has ended.
class RunLock : public wxEvtHandler {
public:
    // Stands in front of `window`'s own handling of events until destroyed.
    RunLock(wxWindow& window, Runner& runner);
    ~RunLock() override;
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Whether the run should stop at the next file: the window was asked to close.
    bool CancelRequested() const { return m_closeRequested; }

private:
    void OnMenu(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxWindow& m_window;
    Runner& m_runner;
    // A lock is a run, also where its command made none around it.
    Runner::Run m_run;
    bool m_closeRequested = false;
};
