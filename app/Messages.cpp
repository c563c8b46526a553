#include "Messages.h"

#include <wx/msgdlg.h>

void ShowOops(const wxString& message) {
    wxMessageBox(message, texts::kOopsCaption, wxOK | wxCENTRE, nullptr);
}
