#include "app/Questions.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>

#include "app/FileReason.h"

PathQuestions DesktopPathQuestions() {
    PathQuestions questions;
    questions.chooseFile = [](const wxString& message, const wxString& folder,
                              const wxString& defaultName, const wxString& wildcard, int flags) {
        return wxFileSelector(message, folder, defaultName, wxEmptyString, wildcard, flags,
                              nullptr);
    };
    questions.chooseFolder = [](const wxString& message, const wxString& folder, long style) {
        return wxDirSelector(message, folder, style, wxDefaultPosition, nullptr);
    };
    return questions;
}

void MessageBoxes::Oops(const wxString& message, const wxString& detail) const {
    Ask(BoxMessage(message, _(texts::kOopsCaption), kOopsStyle).Detail(detail));
}

void MessageBoxes::FirmwareRefused(const tessel::Error& error, const wxString& path) const {
    // The message is the model's own; the detail names the file, and why, where more can be said.
    const wxString reason = error.code == tessel::ErrorCode::kFirmwareUnopenable
                                ? UnreadableReason(path)
                                : DetailOf(error);
    Oops(FirmwareRefusal(error), reason.empty() ? path : path + ": " + reason);
}

void MessageBoxes::Failure(const WindowFailure& failure, const wxString& detail) const {
    wxString extended = detail;
    if (!failure.reason.empty()) {
        extended += extended.empty() ? failure.reason : "\n" + failure.reason;
    }
    Oops(failure.message, extended);
}

void MessageBoxes::Failure(const tessel::Error& error, const wxString& detail) const {
    Failure(FailureOf(error), detail);
}

MessageBoxes::Show DesktopMessageBoxes(wxWindow* window) {
    return [window](const BoxMessage& box) {
        wxMessageDialog dialog(box.aboutTheWindow ? window : nullptr, box.message, box.caption,
                               box.style);
        if (!box.detail.empty()) {
            dialog.SetExtendedMessage(box.detail);
        }
        const std::vector<wxString>& labels = box.labels;
        if (labels.size() == 2 && (box.style & wxYES_NO) == 0) {
            dialog.SetOKCancelLabels(labels[0], labels[1]);
        } else if (labels.size() == 2) {
            dialog.SetYesNoLabels(labels[0], labels[1]);
        } else if (labels.size() == 3) {
            dialog.SetYesNoCancelLabels(labels[0], labels[1], labels[2]);
        }
        return dialog.ShowModal();
    };
}
