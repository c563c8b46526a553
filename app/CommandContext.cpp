// The context the commands work with, and what commands ask of it before they start: whether
// there is a firmware to act on, and the folder a folder question starts in.

#include "app/CommandContext.h"

#include <wx/filename.h>

#include "app/ExternalEditor.h"
#include "app/Messages.h"

CommandContext::CommandContext(PathQuestions pathQuestions, MessageBoxes::Show showMessage)
    : questions(std::move(pathQuestions)), messages(std::move(showMessage)) {}

CommandContext::~CommandContext() = default;

bool FirmwareHeld(const CommandContext& context, const wxString& refusal) {
    if (!context.state.Document().HasFirmware()) {
        context.messages.Oops(refusal);
        return false;
    }
    return true;
}

wxString StartingFolder(const CommandContext& context, FolderPurpose purpose) {
    const wxString& last = context.state.LastFolder(purpose);
    if (!last.empty() && wxFileName::DirExists(last)) {
        return last;
    }
    const wxString& path = context.state.Document().Path();
    return path.empty() ? wxString() : wxFileName(path).GetPath();
}
