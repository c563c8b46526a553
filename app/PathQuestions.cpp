#include "PathQuestions.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

PathQuestions DesktopPathQuestions() {
    PathQuestions questions;
    questions.chooseFile = [](const wxString& message, const wxString& defaultName,
                              const wxString& wildcard, int flags) {
        return wxFileSelector(message, wxEmptyString, defaultName, wxEmptyString, wildcard, flags,
                              nullptr);
    };
    questions.chooseFolder = [](const wxString& message, long style) {
        return wxDirSelector(message, wxEmptyString, style, wxDefaultPosition, nullptr);
    };
    return questions;
}
