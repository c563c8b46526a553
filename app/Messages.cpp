#include "Messages.h"

#include <wx/msgdlg.h>

void ShowOops(const wxString& message) {
    wxMessageBox(message, texts::kOopsCaption, wxOK | wxCENTRE, nullptr);
}

void ShowFailure(const tessel::Result& result) {
    wxMessageDialog dialog(nullptr, wxString::FromUTF8(result.message), texts::kOopsCaption,
                           wxOK | wxCENTRE);
    if (!result.reason.empty()) {
        dialog.SetExtendedMessage(wxString::FromUTF8(result.reason));
    }
    dialog.ShowModal();
}
