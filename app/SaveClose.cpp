// Save, Save As, Quit, and the question about unsaved changes before opening another firmware or
// closing.

#include <string>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include "app/CorePath.h"
#include "app/EditCommands.h"
#include "app/FileCommands.h"
#include "app/Messages.h"
#include "app/StatusText.h"
#include "model/FileKind.h"

namespace {

bool SaveFirmwareAs(CommandContext& context) {
    // The open file's own name in its own folder: saving over it, or beside it, is one click.
    const wxFileName current(context.state.Document().Path());
    const wxString path = context.questions.chooseFile(
        _(texts::kSaveFirmwareMessage), current.GetPath(),
        current.GetFullName().empty() ? wxString(texts::kSaveFirmwareDefaultName)
                                      : current.GetFullName(),
        _(texts::kAnyFileWildcard), wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return false;
    }
    context.state.Document().SetPath(path);
    return SaveFirmware(context);
}

// Says the document's file is read-only and offers Save As; false unless a copy was saved.
bool OfferToSaveAs(CommandContext& context) {
    const BoxMessage refusal =
        BoxMessage(ReadOnlyRefusal(context.state.Document().Path()), _(texts::kOopsCaption),
                   wxOK | wxCANCEL | wxCENTRE | wxICON_ERROR)
            .Detail(_(texts::kReadOnlyDetail))
            .Labels({_(texts::kSaveAsAnswer), _(texts::kCancelAnswer)});
    return context.messages.Ask(refusal) == wxID_OK && SaveFirmwareAs(context);
}

// Asks whether to save the unsaved changes first: wxID_YES, wxID_NO or another answer for
// cancel. The No button says `withoutSaving`: what going on without saving does.
int AskToSaveChanges(const CommandContext& context, const wxString& caption,
                     const wxString& withoutSaving) {
    const size_t changed = context.state.Document().ChangedPictureCount();
    return context.messages.Ask(
        BoxMessage(_(texts::kSaveQuestion), caption, wxYES_NO | wxCANCEL)
            .Detail(wxString::Format(
                wxPLURAL("%s changed since the firmware was last opened or saved.",
                         "%s changed since the firmware was last opened or saved.", changed),
                PictureCount(changed)))
            .Labels({_(texts::kSaveAnswer), withoutSaving, _(texts::kCancelAnswer)})
            .AboutTheWindow());
}

}  // namespace

bool SaveFirmware(CommandContext& context) {
    FirmwareDocument& document = context.state.Document();
    // The save replaces the file by a rename, which only the folder's permission governs: a file
    // the user marked read-only would be replaced without a word.
    if (document.HasFirmware() && tessel::IsReadOnlyFile(CorePath(document.Path()))) {
        return OfferToSaveAs(context);
    }
    const tessel::Expected<void> saved = document.Save();
    if (!saved) {
        context.messages.Failure(saved.error());
        return false;
    }
    context.recentFiles.Add(document.Path());
    context.state.Report(
        wxString::Format(_("Saved %s"), wxFileName(document.Path()).GetFullName()));
    return true;
}

void SaveCommand(CommandContext& context) {
    SaveFirmware(context);
}

void SaveAsCommand(CommandContext& context) {
    // With nothing to write there is no path to ask for; the refusal is Save's, reason and all.
    if (!context.state.Document().HasFirmware()) {
        SaveFirmware(context);
        return;
    }
    SaveFirmwareAs(context);
}

void QuitCommand(CommandContext& context) {
    // As the close button does: the unsaved changes are asked about first.
    context.guard.CloseWindow();
}

bool ReadyToOpenAnother(CommandContext& context) {
    if (!ReadyToEndExternalEdit(context, EditEnding::kOpeningAnother)) {
        return false;
    }
    if (!context.state.Document().IsModified()) {
        return true;
    }
    const int answer = AskToSaveChanges(context, _(texts::kSaveBeforeOpeningCaption),
                                        _(texts::kOpenWithoutSaving));
    if (answer == wxID_YES) {
        return SaveFirmware(context);
    }
    return answer == wxID_NO;
}

bool ReadyToClose(CommandContext& context, bool canRefuse) {
    // The run's step and its last questions come first; the close, and its question about
    // unsaved changes, then.
    if (canRefuse && context.guard.Running()) {
        context.guard.CloseWindow();
        return false;
    }
    // Before the unsaved changes: the edit's last saves may still come back into them.
    if (canRefuse && !ReadyToEndExternalEdit(context, EditEnding::kClosing)) {
        return false;
    }
    if (canRefuse && context.state.Document().IsModified()) {
        const int answer = AskToSaveChanges(context, _(texts::kSaveBeforeExitCaption),
                                            _(texts::kCloseWithoutSaving));
        // A save that fails keeps the window open: closing would lose the changes.
        return (answer == wxID_YES && SaveFirmware(context)) || answer == wxID_NO;
    }
    return true;
}
