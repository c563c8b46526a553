/*
 * Turns failures into message boxes and puts them on the screen. FirmwareRefused and both forms of
 * Failure settle the texts and end in Oops, which fills a box and passes it through Ask to the
 * Show the object was built with. DesktopMessageBoxes makes the Show that uses the toolkit's
 * dialogs.
 */
#include "app/MessageBoxes.h"

#include <wx/msgdlg.h>
#include <wx/translation.h>

#include "app/FileReason.h"

void MessageBoxes::Oops(const wxString& message, const wxString& detail) const {
    MessageBox box;
    box.message = message;
    box.caption = _(texts::kOopsCaption);
    box.detail = detail;
    Ask(box);
}

void MessageBoxes::FirmwareRefused(const tessel::Error& error, const wxString& path) const {
    const wxString message = FirmwareRefusal(error);
    // Only a file that could not be opened gets the path and the system's reason; for the other
    // codes the message stands alone.
    if (error.code != tessel::ErrorCode::kFirmwareUnopenable) {
        Oops(message);
        return;
    }
    const wxString reason = UnreadableReason(path);
    Oops(message, reason.empty() ? path : path + ": " + reason);
}

void MessageBoxes::Failure(const WindowFailure& failure, const wxString& detail) const {
    wxString extended = detail;
    if (!failure.reason.empty()) {
        // The line break needs text before it, so a reason without detail starts on the first
        // line.
        extended += extended.empty() ? failure.reason : "\n" + failure.reason;
    }
    Oops(failure.message, extended);
}

void MessageBoxes::Failure(const tessel::Error& error, const wxString& detail) const {
    Failure(FailureOf(error), detail);
}

MessageBoxes::Show DesktopMessageBoxes(wxWindow* window) {
    // The pointer is kept, not owned: the window must outlive this function for boxes about it.
    return [window](const MessageBox& box) {
        wxMessageDialog dialog(box.aboutTheWindow ? window : nullptr, box.message, box.caption,
                               box.style);
        if (!box.detail.empty()) {
            dialog.SetExtendedMessage(box.detail);
        }
        const std::vector<wxString>& labels = box.labels;
        // Two labels suit either pair of buttons, so the style decides. A count other than two or
        // three leaves the toolkit's words.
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
