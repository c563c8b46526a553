#include "app/Runner.h"

#include <utility>

#include <wx/window.h>

Runner::Run::Run(Runner& runner) : m_runner(runner) {
    ++m_runner.m_runs;
}

Runner::Run::~Run() {
    m_runner.RunEnded();
}

void Runner::WhenNoRun(std::function<void()> work) {
    if (!Running() && m_putOff.empty()) {
        work();
        return;
    }
    m_putOff.push_back(std::move(work));
}

void Runner::CloseWhenNoRun(wxWindow& window) {
    if (m_closePutOff) {
        return;
    }
    m_closePutOff = true;
    WhenNoRun([this, &window] {
        m_closePutOff = false;
        window.Close(false);
    });
}

void Runner::RunEnded() {
    --m_runs;
    // From the event loop: the command that made the run is still on the stack, and what it does
    // after the run's own scope (a dialog, a message) comes first.
    if (!Running() && !m_putOff.empty()) {
        CallAfter(&Runner::DoWorkPutOff);
    }
}

void Runner::DoWorkPutOff() {
    while (!Running() && !m_putOff.empty()) {
        std::function<void()> work = std::move(m_putOff.front());
        m_putOff.erase(m_putOff.begin());
        work();
    }
}
