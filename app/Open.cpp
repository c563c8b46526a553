// File, Open: choosing a firmware, loading it, and listing its pictures.

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include "app/ExternalEditor.h"
#include "app/FileCommands.h"
#include "app/Messages.h"
#include "app/StatusText.h"
#include "model/PartitionSummary.h"

namespace {

// A line for each partition that reaches past the end of the file, saying by how much; empty
// when every partition fits.
wxString PartitionsPastTheEnd(const tessel::FirmwareImage& firmware) {
    wxString lines;
    for (const tessel::PartitionSummary& partition : tessel::SummarizePartitions(firmware)) {
        if (!partition.RangeFits()) {
            lines += "\n" +
                     wxString::Format(_("Partition %u (%s) reaches %s past the end of the file."),
                                      partition.index,
                                      wxString::FromUTF8(tessel::PartitionTypeText(partition.type)),
                                      ByteCount(partition.bytesPastTheEnd));
        }
    }
    return lines;
}

}  // namespace

void OpenCommand(CommandContext& context) {
    if (!ReadyToOpenAnother(context)) {
        return;
    }
    const wxString path = context.questions.chooseFile(
        _(texts::kOpenFirmwareMessage), wxEmptyString, texts::kOpenFirmwareDefaultName,
        _(texts::kAnyFileWildcard), wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return;
    }
    OpenFirmware(context, path);
}

void OpenFirmware(CommandContext& context, const wxString& path) {
    // The held firmware, its path and any unsaved changes stay until the new file has loaded:
    // a file that cannot be read or is rejected costs nothing.
    const tessel::Expected<void> loaded = context.state.Document().Open(path);
    if (!loaded) {
        context.messages.FirmwareRefused(loaded.error(), path);
        return;
    }
    // The picture it was editing belonged to the firmware just replaced.
    context.externalEditor.reset();
    context.recentFiles.Add(path);
    const wxString name = wxFileName(path).GetFullName();
    const wxString pictures = PictureCount(context.state.Pictures().Count());
    // It opens as far as it goes, as any firmware does; the user is told what it lacks.
    const wxString pastTheEnd = PartitionsPastTheEnd(*context.state.Document().Firmware());
    if (pastTheEnd.empty()) {
        // TRANSLATORS: The file's name, then how many pictures it lists.
        context.state.Report(wxString::Format(_("Opened %s, %s"), name, pictures));
        return;
    }
    context.state.Report(wxString::Format(_(texts::kOpenedShorterThanPartitions), name, pictures));
    context.messages.Oops(wxString::Format(_(texts::kShorterThanPartitions), path),
                          wxString(_(texts::kLikelyTruncated)) + pastTheEnd);
}

void OpenRecentCommand(CommandContext& context, size_t index) {
    const wxString path = context.recentFiles.Path(index);
    if (path.empty() || !ReadyToOpenAnother(context)) {
        return;
    }
    OpenFirmware(context, path);
}
