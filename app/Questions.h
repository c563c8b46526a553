#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <wx/defs.h>
#include <wx/string.h>

#include "app/Messages.h"
#include "base/Error.h"

class wxWindow;

// Every question the window's commands ask the user goes through one of two seams: a path, or a
// message box. The desktop's dialogs answer unless replaced: GTK's native file and folder dialogs
// cannot be answered by wxWidgets' dialog-testing hook, so the GUI tests answer paths themselves,
// and commands run where no window is answer both.

struct PathQuestions {
    // Returns the chosen file, or an empty string when the user cancelled. The dialog starts in
    // `folder` (the working folder when empty) with `defaultName` proposed.
    std::function<wxString(const wxString& message, const wxString& folder,
                           const wxString& defaultName, const wxString& wildcard, int flags)>
        chooseFile;
    // Returns the chosen folder, or an empty string when the user cancelled. The dialog starts in
    // `folder` when it is not empty.
    std::function<wxString(const wxString& message, const wxString& folder, long style)>
        chooseFolder;
};

// The questions as the desktop asks them: wxFileSelector and wxDirSelector, no parent window.
PathQuestions DesktopPathQuestions();

// A message box as a command asks for it: `style` holds the toolkit's buttons and placement
// (wxOK, wxYES_NO, wxCANCEL, wxNO_DEFAULT, wxCENTRE), and wxICON_ERROR for a refusal or failure.
struct BoxMessage {
    BoxMessage(wxString text, wxString title, long buttons = wxOK | wxCENTRE)
        : message(std::move(text)), caption(std::move(title)), style(buttons) {}
    // Beside the message, smaller.
    BoxMessage& Detail(const wxString& text) {
        detail = text;
        return *this;
    }
    // The buttons' own words, with their mnemonics: OK and Cancel for wxOK | wxCANCEL, else Yes,
    // No and, with wxCANCEL, Cancel.
    BoxMessage& Labels(std::vector<wxString> words) {
        labels = std::move(words);
        return *this;
    }
    // Modal to the window, which it asks about; else it has no parent.
    BoxMessage& AboutTheWindow() {
        aboutTheWindow = true;
        return *this;
    }

    wxString message;
    wxString caption;
    long style;
    wxString detail;
    std::vector<wxString> labels;
    bool aboutTheWindow = false;
};

// How a refusal or a failure is shown: OK only, centred, and the error icon, which also tells a
// screen reader that the message is an error rather than information.
inline constexpr long kOopsStyle = wxOK | wxCENTRE | wxICON_ERROR;

class MessageBoxes {
public:
    // Shows `box` and gives the answer: wxID_OK, wxID_YES, wxID_NO or wxID_CANCEL.
    using Show = std::function<int(const BoxMessage& box)>;

    explicit MessageBoxes(Show show) : m_show(std::move(show)) {}

    int Ask(const BoxMessage& box) const { return m_show(box); }
    // A failure shown where it happens: the message with the caption "Oops!", as an error, OK
    // only, no parent; `detail`, when there is one, beside it.
    void Oops(const wxString& message, const wxString& detail = wxString()) const;
    // A firmware file that the core could not read or refused: its message, and beside it the
    // file and, where there is one, the system's reason.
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
