#include "Messages.h"

#include <wx/msgdlg.h>

#include "FileReason.h"
#include "FirmwareLoading.h"

void ShowOops(const wxString& message, const wxString& detail) {
    if (detail.empty()) {
        wxMessageBox(message, texts::kOopsCaption, wxOK | wxCENTRE, nullptr);
        return;
    }
    wxMessageDialog dialog(nullptr, message, texts::kOopsCaption, wxOK | wxCENTRE);
    dialog.SetExtendedMessage(detail);
    dialog.ShowModal();
}

void ShowFirmwareRefused(const std::exception& error, const wxString& path) {
    const wxString message(error.what(), wxConvLibc);
    if (dynamic_cast<const tessel::UnreadableFirmwareFile*>(&error) == nullptr) {
        ShowOops(message);
        return;
    }
    const wxString reason = UnreadableReason(path);
    ShowOops(message, reason.empty() ? path : path + ": " + reason);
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
