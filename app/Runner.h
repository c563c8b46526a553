#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <wx/event.h>

#include "app/RunProgress.h"

class wxWindow;

// The one owner of whether a run over many files is going on (Load All PNGs, a drop of several
// PNG files, Export All PNGs, Export Changed PNGs). A run's threads read the firmware, and a run
// that loads is one step of the history: whatever else could change the firmware or close the
// window meanwhile (a drop, the external editor's save, the close button) asks here, and either
// refuses or is put off until the run has ended.
class Runner : public wxEvtHandler {
public:
    // A run going on for as long as it lives. Runs may nest; the outermost one's end is the run's.
    class Run {
    public:
        explicit Run(Runner& runner);
        ~Run();
        Run(const Run&) = delete;
        Run& operator=(const Run&) = delete;

    private:
        Runner& m_runner;
    };

    // The window a run keeps commands out of, and how a run shows its progress (a dialog unless
    // replaced).
    explicit Runner(wxWindow& window) : m_window(window) {}
    wxWindow& Window() const { return m_window; }
    void SetRunProgress(RunProgressFactory factory) { m_progress = std::move(factory); }
    std::unique_ptr<RunProgress> MakeProgress(const wxString& title) const {
        return m_progress(title);
    }

    bool Running() const { return m_runs > 0; }

    // Does `work` now while no run is going on. During a run it is put off until the run has
    // ended and everything its command does at its end is done (the step it makes in the
    // history, its last message), and then done from the event loop, in the order it was put
    // off.
    void WhenNoRun(std::function<void()> work);
    // Closes `window` (a close that may be refused) once no run is going on; asked again before
    // then, it still closes once.
    void CloseWhenNoRun(wxWindow& window);

private:
    void RunEnded();
    void DoWorkPutOff();

    wxWindow& m_window;
    RunProgressFactory m_progress = DesktopRunProgress();
    int m_runs = 0;
    bool m_closePutOff = false;
    std::vector<std::function<void()>> m_putOff;
};
