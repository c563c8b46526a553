// What commands ask before they start: whether there is a firmware to act on, and the folder a
// folder question starts in.

#include <wx/filename.h>

#include "app/FileCommands.h"
#include "app/Messages.h"

bool FirmwareHeld(const CommandContext& context, const wxString& refusal) {
    if (!context.document.HasFirmware()) {
        ShowOops(refusal);
        return false;
    }
    return true;
}

wxString StartingFolder(const CommandContext& context, WindowSettings::Folder question) {
    const wxString last = context.settings.LastFolder(question);
    if (!last.empty() && wxFileName::DirExists(last)) {
        return last;
    }
    const wxString& path = context.document.Path();
    return path.empty() ? wxString() : wxFileName(path).GetPath();
}
