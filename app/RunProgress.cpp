/*
 * Shows a run's progress in a modal dialog that the first Update of a large enough run creates and
 * later ones reuse.
 */
#include "RunProgress.h"

#include <wx/progdlg.h>

namespace {

// Fewer files than this are done before a dialog would have been seen.
constexpr size_t kFilesWorthADialog = 20;

class DialogRunProgress : public RunProgress {
public:
    explicit DialogRunProgress(const wxString& title) : m_title(title) {}

    bool Update(size_t done, size_t total) override {
        // Decided by the total, not by what is left: 19 files never get a dialog or a Cancel, 20
        // do.
        if (total < kFilesWorthADialog) {
            return true;
        }
        const wxString message = wxString::Format("%zu of %zu files", done, total);
        if (!m_dialog) {
            // Without wxPD_AUTO_HIDE, the Update where `done` reaches `total` would wait for the
            // user to dismiss the dialog.
            m_dialog = std::make_unique<wxProgressDialog>(
                m_title, message, static_cast<int>(total), nullptr,
                wxPD_APP_MODAL | wxPD_CAN_ABORT | wxPD_AUTO_HIDE | wxPD_ELAPSED_TIME);
        }
        return m_dialog->Update(static_cast<int>(done), message);
    }

private:
    wxString m_title;
    std::unique_ptr<wxProgressDialog> m_dialog;
};

}  // namespace

RunProgressFactory DesktopRunProgress() {
    return [](const wxString& title) -> std::unique_ptr<RunProgress> {
        return std::make_unique<DialogRunProgress>(title);
    };
}
