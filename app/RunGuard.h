#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>

#include "png/Progress.h"

// How far a command over many files has come, shown to the user with a way to cancel it.
class RunProgress {
public:
    virtual ~RunProgress() = default;
    // `done` of `total` files are finished; false once the user asked to cancel.
    virtual bool Update(size_t done, size_t total) = 0;
};

// Makes the progress of one run, titled `title`. GUI tests put their own in place of the
// desktop's dialog, which they could not press Cancel on.
using RunProgressFactory = std::function<std::unique_ptr<RunProgress>(const wxString& title)>;

// A wxProgressDialog with a Cancel button, shown only for runs of more files than a moment's
// work, and only once the run has started.
RunProgressFactory DesktopRunProgress();

// The one owner of whether a run over many files is going on (Load All PNGs, a drop of several
// PNG files, the exports, a theme made for another firmware). A run's threads read the firmware,
// and a run that loads is one step of the history, so while one goes on the window's commands are
// greyed and any that arrive are dropped. Whatever else could change the firmware or close the
// window meanwhile asks here: a drop is refused, the external editor's save and the close button
// are put off until the run has ended, and a close stops the run first. The guard also owns the
// run's progress.
class RunGuard : public wxEvtHandler {
public:
    // A run going on for as long as it lives: from the start of its command's work until the
    // step it makes in the history and its last questions are done.
    class Run {
    public:
        explicit Run(RunGuard& guard);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

        // What the core's run over files asks after each file, shown as progress titled `title`:
        // false once the user cancelled or asked to close the window. A command may run the core
        // more than once in one run; each time shows its own progress.
        tessel::ProgressCallback Progress(const wxString& title);

    private:
        RunGuard& m_guard;
        std::unique_ptr<RunProgress> m_progress;
    };

    // `closeWindow` closes the window as its close button does: a close that may be refused.
    explicit RunGuard(std::function<void()> closeWindow = nullptr,
                      RunProgressFactory progress = DesktopRunProgress());

    bool Running() const { return m_running; }
    // How runs show their progress; GUI tests put their own in place of the desktop's dialog.
    void SetRunProgress(RunProgressFactory progress) { m_progress = std::move(progress); }
    void SetCloseWindow(std::function<void()> closeWindow) {
        m_closeWindow = std::move(closeWindow);
    }

    // Does `work` now while no run is going on. During a run it is put off until the run has
    // ended and then done from the event loop, in the order it was put off; while work of the
    // same `owner` waits, `work` is not put off again, and false says so. Work of no owner (null)
    // is always put off.
    bool WhenNoRun(const void* owner, std::function<void()> work);
    // Closes the window; during a run, stops the run and closes once it has ended.
    void CloseWindow();

private:
    void DoWorkPutOff();

    std::function<void()> m_closeWindow;
    RunProgressFactory m_progress;
    bool m_running = false;
    // The window was asked to close during the run: the run stops at its next file.
    bool m_cancelled = false;
    std::vector<std::pair<const void*, std::function<void()>>> m_putOff;
};
