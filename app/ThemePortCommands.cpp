// File, Load All PNGs Made for Another Firmware: a theme made for one firmware, loaded into the
// held one. Each file goes to the picture that its own picture of the original was matched to
// by content; the user sees what the match found before anything changes.

#include <memory>
#include <string>
#include <vector>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/translation.h>

#include "app/CorePath.h"
#include "app/FileCommands.h"
#include "app/Messages.h"
#include "app/StatusText.h"
#include "model/FirmwareLoading.h"
#include "pixels/PictureMatch.h"
#include "png/PictureFolder.h"
#include "png/ThemePort.h"

namespace {

wxString FileNameOf(const wxString& path) {
    return wxFileName(path).GetFullName();
}

}  // namespace

void LoadAllPngsMadeForCommand(CommandContext& context) {
    // A theme is a folder of PNGs, asked for as Load All PNGs asks, starting where it last did.
    const std::vector<tessel::PicturePng> files = AskForPngFolder(context);
    if (files.empty()) {
        return;
    }
    const wxString originalPath =
        context.questions.chooseFile(_(texts::kMadeForMessage), wxEmptyString, wxEmptyString,
                                     _(texts::kAnyFileWildcard), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (originalPath.empty()) {
        return;
    }
    const tessel::Expected<std::unique_ptr<tessel::FirmwareImage>> original =
        tessel::LoadFirmwareFile(CorePath(originalPath));
    if (!original) {
        context.messages.FirmwareRefused(original.error(), originalPath);
        return;
    }

    const tessel::FirmwareMatch match(**original, *context.state.Document().Firmware(),
                                      context.state.Pictures().Formats());
    const std::vector<tessel::PortedFile> ported = tessel::MatchThemeFiles(files, match);
    tessel::RetargetedTheme theme = tessel::RetargetTheme(ported);
    const wxString originalName = FileNameOf(originalPath);
    const wxString targetName = FileNameOf(context.state.Document().Path());
    const tessel::MatchCounts counts = tessel::CountMatches(ported);
    const size_t named = ported.size();
    const wxString notPlaced = SkippedFilesList(theme.notPlaced, originalName, targetName);
    if (theme.placed.empty()) {
        context.messages.Ask(
            BoxMessage(wxString::Format(
                           _("Placed none of %s: no picture of this firmware matches theirs."),
                           FileCount(named)),
                       _(texts::kLoadAllMadeForCommand))
                .Detail(notPlaced));
        return;
    }
    const BoxMessage question =
        BoxMessage(
            wxString::Format(_("Placed %zu of %s: %zu exact, %zu similar. %s cannot be placed."),
                             theme.placed.size(), FileCount(named), counts.exact, counts.similar,
                             FileCount(theme.notPlaced.size())),
            _(texts::kLoadAllMadeForCommand), wxYES_NO | wxCENTRE)
            .Detail(notPlaced)
            .Labels({_(texts::kLoadPlacedFiles), _(texts::kCancelLoading)});
    if (context.messages.Ask(question) != wxID_YES) {
        return;
    }
    // One run and one step, files that turn out not to fit passed over and listed with those
    // that had no place, which the user has just seen listed.
    RunGuard::Run run(context.guard);
    LoadPngRunPastRefusals(context, run, theme.placed, std::move(theme.notPlaced), PictureEdit(), 0,
                           _(texts::kLoadAllMadeForCommand), originalName, SkippedBefore::kListed);
}
