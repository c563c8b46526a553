#pragma once

#include <wx/event.h>

class wxWindow;

// Keeps the window's commands out while a run over many files is in progress. The run's progress
// dialog lets events through so that it can repaint and take Cancel; a menu command or shortcut
// that arrived meanwhile could otherwise open, change or close the firmware that the run's
// threads are reading. While a lock is held, every menu command is dropped, and a request to
// close the window cancels the run and closes the window once it has ended.
class RunLock : public wxEvtHandler {
public:
    // Stands in front of `window`'s own handling of events until destroyed.
    explicit RunLock(wxWindow& window);
    ~RunLock() override;
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Whether the run should stop at the next file: the window was asked to close.
    bool CancelRequested() const { return m_closeRequested; }

private:
    void OnMenu(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    wxWindow& m_window;
    bool m_closeRequested = false;
};
