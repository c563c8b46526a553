#include "app/RunGuard.h"

#include <algorithm>
#include <cassert>

RunGuard::Run::Run(RunGuard& guard) : m_guard(guard) {
    // Commands, drops and the editor's saves wait while one goes on: runs never nest.
    assert(!m_guard.m_running);
    m_guard.m_running = true;
}

RunGuard::Run::~Run() {
    m_progress.reset();
    m_guard.m_running = false;
    m_guard.m_cancelled = false;
    // From the event loop: the command that made the run is still on the stack, and what it does
    // after the run's own scope (a dialog, a message) comes first.
    if (!m_guard.m_putOff.empty()) {
        m_guard.CallAfter(&RunGuard::DoWorkPutOff);
    }
}

tessel::ProgressCallback RunGuard::Run::Progress(const wxString& title) {
    m_progress = m_guard.m_progress(title);
    return [this](size_t done, size_t total) {
        return m_progress->Update(done, total) && !m_guard.m_cancelled;
    };
}

RunGuard::RunGuard(std::function<void()> closeWindow, RunProgressFactory progress)
    : m_closeWindow(std::move(closeWindow)), m_progress(std::move(progress)) {}

bool RunGuard::WhenNoRun(const void* owner, std::function<void()> work) {
    if (!m_running && m_putOff.empty()) {
        work();
        return true;
    }
    if (owner != nullptr &&
        std::any_of(m_putOff.begin(), m_putOff.end(),
                    [owner](const auto& waiting) { return waiting.first == owner; })) {
        return false;
    }
    m_putOff.emplace_back(owner, std::move(work));
    return true;
}

void RunGuard::CloseWindow() {
    if (m_running) {
        m_cancelled = true;
    }
    WhenNoRun(this, [this] {
        if (m_closeWindow) {
            m_closeWindow();
        }
    });
}

void RunGuard::DoWorkPutOff() {
    while (!m_running && !m_putOff.empty()) {
        std::function<void()> work = std::move(m_putOff.front().second);
        m_putOff.erase(m_putOff.begin());
        work();
    }
}
