#pragma once

#include <functional>
#include <vector>

#include <wx/defs.h>
#include <wx/string.h>

#include "app/Messages.h"
#include "base/Error.h"

class wxWindow;

// A message box as a command asks for it.
struct MessageBox {
    wxString message;
    wxString caption;
    // Beside the message, smaller; none when empty.
    wxString detail;
    // The toolkit's buttons and placement: wxOK, wxYES_NO, wxCANCEL, wxNO_DEFAULT, wxCENTRE.
    long style = wxOK | wxCENTRE;
    // The buttons' own words, with their mnemonics: for wxOK | wxCANCEL the OK and Cancel
    // buttons, for wxYES_NO the Yes and No buttons and, with wxCANCEL, the Cancel button. None
    // keeps the toolkit's words.
    std::vector<wxString> labels;
    // Modal to the window, which it asks about; else it has no parent.
    bool aboutTheWindow = false;
};

// Every message box of the window's commands goes through here: the desktop's dialogs unless
// replaced, so that the commands also run where no window is.
class MessageBoxes {
public:
    // Shows `box` and gives the answer: wxID_OK, wxID_YES, wxID_NO or wxID_CANCEL.
    using Show = std::function<int(const MessageBox& box)>;

    explicit MessageBoxes(Show show) : m_show(std::move(show)) {}

    int Ask(const MessageBox& box) const { return m_show(box); }
    // A failure shown where it happens: the message with the caption "Oops!", OK only, no parent;
    // `detail`, when there is one, beside it.
    void Oops(const wxString& message, const wxString& detail = wxString()) const;
    // A firmware file that the core could not read or refused: its message; for a file that
    // cannot be read at all, the file and the system's reason beside it.
    void FirmwareRefused(const tessel::Error& error, const wxString& path) const;
    // A failure reported: its message as the main text, and beside it `detail` and the system's
    // reason, when there are any.
    void Failure(const WindowFailure& failure, const wxString& detail = wxString()) const;
    void Failure(const tessel::Error& error, const wxString& detail = wxString()) const;

private:
    Show m_show;
};

// The desktop's message dialogs; the boxes about the window are modal to `window`.
MessageBoxes::Show DesktopMessageBoxes(wxWindow* window);
