#pragma once

#include <memory>

#include <wx/string.h>

#include "app/RunLock.h"
#include "app/RunProgress.h"
#include "app/Runner.h"
#include "png/Progress.h"

// A run over many files as the window shows it: a run of `runner` with the window's commands kept
// out while its threads read the firmware, and its progress titled `title`. The user stops it with
// the progress's Cancel or by closing the window.
class ProgressRun {
public:
    ProgressRun(Runner& runner, const wxString& title)
        : m_lock(runner.Window(), runner), m_progress(runner.MakeProgress(title)) {}

    // What the core's run asks after each file: false once it should stop.
    tessel::ProgressCallback Progress() {
        return [this](size_t done, size_t total) {
            return m_progress->Update(done, total) && !m_lock.CancelRequested();
        };
    }

private:
    RunLock m_lock;
    std::unique_ptr<RunProgress> m_progress;
};
