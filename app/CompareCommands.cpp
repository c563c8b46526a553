// File, Compare With and Stop Comparing: which pictures the window marks.

#include <memory>
#include <string>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include "app/CorePath.h"
#include "app/FileCommands.h"
#include "app/Messages.h"
#include "app/PathQuestions.h"
#include "app/PictureList.h"
#include "model/FirmwareLoading.h"

void CompareWithCommand(CommandContext& context) {
    const wxString path =
        context.questions.chooseFile(_(texts::kCompareWithMessage), wxEmptyString, wxEmptyString,
                                     _(texts::kAnyFileWildcard), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty()) {
        return;
    }
    tessel::Expected<std::unique_ptr<tessel::FirmwareImage>> other =
        tessel::LoadFirmwareFile(CorePath(path));
    if (!other) {
        ShowFirmwareRefused(other.error(), path);
        return;
    }
    context.pictures.CompareWith(std::move(*other), path);
    context.view.RefreshStatus();
    context.view.Report(wxString::Format(_("Comparing with %s"), wxFileName(path).GetFullName()));
}

void StopComparingCommand(CommandContext& context) {
    context.pictures.StopComparing();
    context.view.RefreshStatus();
    context.view.Report(
        _("Marking the pictures changed since the firmware was last opened or saved"));
}
