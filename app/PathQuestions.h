#pragma once

#include <functional>

#include <wx/string.h>

// Every question whose answer is a path goes through here. GTK's native file and folder dialogs
// cannot be answered by wxWidgets' dialog-testing hook, so the GUI tests put their own answers in
// place of these.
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
