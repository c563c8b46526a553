#include "app/RunGuard.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include <wx/gauge.h>
#include <wx/progdlg.h>
#include <wx/translation.h>
#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include "app/ScreenReader.h"
#include "app/StatusText.h"

namespace {

// Fewer files than this are done before a dialog would have been seen.
constexpr size_t kFilesWorthADialog = 20;
// Each update repaints the dialog and lets the toolkit handle its events, which once a file cost
// several times what the file itself did; ten a second still look continuous and let Cancel
// answer at once.
constexpr std::chrono::milliseconds kUpdateInterval{100};

// The dialog's bar, which it does not name itself.
wxGauge* BarOf(wxProgressDialog& dialog) {
    for (wxWindow* child : dialog.GetChildren()) {
        if (auto* bar = dynamic_cast<wxGauge*>(child)) {
            return bar;
        }
    }
    return nullptr;
}

// The dialog repaints itself at once, but GTK lays out what changed (the bar's filled part, a
// count that grew a digit) only in its next frame, which a busy run seldom lets come: the bar
// would lag far behind the count above it, and a longer count would be cut off at the old
// width. Laid out, then painted again whole (the bar's new fill does not mark it for painting),
// both show what the update said.
void ShowLaidOut(wxProgressDialog& dialog) {
#ifdef __WXGTK__
    if (dialog.IsShown() && GTK_IS_CONTAINER(dialog.GetHandle())) {
        gtk_container_check_resize(GTK_CONTAINER(dialog.GetHandle()));
        dialog.Refresh();
        dialog.Update();
    }
#else
    (void)dialog;
#endif
}

class DialogRunProgress : public RunProgress {
public:
    explicit DialogRunProgress(const wxString& title) : m_title(title) {}

    bool Update(size_t done, size_t total) override {
        if (total < kFilesWorthADialog) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        // The first and the last are always shown: the dialog appears, and it ends full.
        if (m_dialog && done < total && now - m_lastShown < kUpdateInterval) {
            return true;
        }
        m_lastShown = now;
        const wxString message =
            wxString::Format(wxPLURAL("%s of %s file", "%s of %s files", total),
                             GroupedNumber(done), GroupedNumber(total));
        if (!m_dialog) {
            // Not modal to the whole application: GTK drops a click on the close button of a
            // window that a dialog has disabled, and closing is how a user leaves a long run.
            // The run keeps the window's commands out itself.
            m_dialog = std::make_unique<wxProgressDialog>(
                m_title, message, static_cast<int>(total), nullptr,
                wxPD_CAN_ABORT | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME);
            m_bar = BarOf(*m_dialog);
        }
        const bool goOn = m_dialog->Update(static_cast<int>(done), message);
        // A screen reader reads the count where it reads the bar.
        if (m_bar != nullptr) {
            RenameForScreenReader(*m_bar, message);
        }
        ShowLaidOut(*m_dialog);
        return goOn;
    }

private:
    wxString m_title;
    std::unique_ptr<wxProgressDialog> m_dialog;
    // Owned by the dialog; none where the desktop draws its own (Windows).
    wxGauge* m_bar = nullptr;
    std::chrono::steady_clock::time_point m_lastShown;
};

}  // namespace

RunProgressFactory DesktopRunProgress() {
    return [](const wxString& title) -> std::unique_ptr<RunProgress> {
        return std::make_unique<DialogRunProgress>(title);
    };
}

RunGuard::Run::Run(RunGuard& guard) : m_guard(guard) {
    // Commands and drops are refused while one goes on, and the editor's saves wait: runs never
    // nest.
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
