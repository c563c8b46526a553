#include "Messages.h"

#include <wx/msgdlg.h>

void ShowOops(const wxString& message) {
    wxMessageBox(message, texts::kOopsCaption, wxOK | wxCENTRE, nullptr);
}

void ShowFailure(const tessel::Result& result, const wxString& detail) {
    wxMessageDialog dialog(nullptr, wxString::FromUTF8(result.message), texts::kOopsCaption,
                           wxOK | wxCENTRE);
    wxString extended = detail;
    if (!result.reason.empty()) {
        const wxString reason = wxString::FromUTF8(result.reason);
        extended += extended.empty() ? reason : "\n" + reason;
    }
    if (!extended.empty()) {
        dialog.SetExtendedMessage(extended);
    }
    dialog.ShowModal();
}
