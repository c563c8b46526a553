#include "app/PathQuestions.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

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
