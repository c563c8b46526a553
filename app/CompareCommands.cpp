// File, Compare With and Stop Comparing: which pictures the window marks.

#include <memory>
#include <string>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include "app/CorePath.h"
#include "app/FileCommands.h"
#include "app/Messages.h"
#include "model/FirmwareLoading.h"

// Loads a second firmware file and has the picture list mark pictures against it, until
// StopComparingCommand returns the marks to what changed since the last open or save.
void CompareWithCommand(CommandContext& context) {
    const wxString path =
        context.questions.chooseFile(_(texts::kCompareWithMessage), wxEmptyString, wxEmptyString,
                                     _(texts::kAnyFileWildcard), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    // A cancelled dialog leaves any comparison already in force as it was.
    if (path.empty()) {
        return;
    }
    tessel::Expected<std::unique_ptr<tessel::FirmwareImage>> other =
        tessel::LoadFirmwareFile(CorePath(path));
    // A refused file is reported before the picture list is touched, so an earlier comparison
    // stays.
    if (!other) {
        context.messages.FirmwareRefused(other.error(), path);
        return;
    }
    context.state.Pictures().CompareWith(std::move(*other), path);
    context.state.Report(wxString::Format(_("Comparing with %s"), wxFileName(path).GetFullName()));
}

void StopComparingCommand(CommandContext& context) {
    context.state.Pictures().StopComparing();
    context.state.Report(
        _("Marking the pictures changed since the firmware was last opened or saved"));
}
