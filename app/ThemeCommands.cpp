// File, Export Theme... and Apply Theme...: a theme file that travels without the firmware it
// was made of. File, Export Sheet... and Load Sheet...: the listed pictures on one PNG, to edit
// them all at once, and back.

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
#include "app/Translation.h"
#include "pixels/PictureDiff.h"
#include "texts/SharedTexts.h"
#include "theme/SheetExport.h"
#include "theme/SheetLayout.h"
#include "theme/ThemeApplying.h"
#include "theme/ThemeFile.h"
#include "theme/ThemeMaking.h"

namespace {

// So many places are read at a glance in the summary of a theme; the rest are counted.
constexpr size_t kPlacesNamed = 20;

wxString NameOf(const wxString& path) {
    return wxFileName(path).GetFullName();
}

// As the command line reads a theme, a sheet and a layout, with the colour conversion chosen:
// a picture that a PNG shows exactly keeps its words.
tessel::ImportOptions ImportOptionsOf(const CommandContext& context) {
    return tessel::ImportOptions{true, tessel::PictureFormats::kAll, context.state.Choices().dither,
                                 std::nullopt};
}

// The file a load reads, once a firmware is held; empty when cancelled.
wxString AskForFileToLoad(CommandContext& context, const wxString& message,
                          const wxString& wildcard) {
    if (!FirmwareHeld(context, _(texts::kNoFirmwareToLoadInto))) {
        return wxString();
    }
    return context.questions.chooseFile(message, wxEmptyString, wxEmptyString, wildcard,
                                        wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_CHANGE_DIR);
}

// ---- Export Theme ----

// What the marks are taken against: the compared firmware, else the file as last opened or
// saved, which `saved` then holds.
const tessel::FirmwareImage* MarkedAgainst(CommandContext& context,
                                           std::unique_ptr<tessel::FirmwareImage>& saved) {
    if (const tessel::FirmwareImage* compared = context.state.Pictures().Compared()) {
        return compared;
    }
    tessel::Expected<std::unique_ptr<tessel::FirmwareImage>> copy =
        context.state.Document().SavedFirmware();
    if (!copy) {
        context.messages.Failure(copy.error());
        return nullptr;
    }
    saved = std::move(*copy);
    return saved.get();
}

// ---- Apply Theme ----

wxString IdList(const std::vector<uint32_t>& ids) {
    wxString list;
    for (const uint32_t id : ids) {
        list += (list.empty() ? "" : ", ") + IdText(id);
    }
    return list;
}

// Where one picture of the theme goes, or why it has no place, in the words of the port.
wxString PlaceLine(const tessel::ThemeFile& theme, const tessel::ThemePlacement& placement,
                   const wxString& target) {
    const wxString png = NameOf(FromCorePath(theme.PngName(placement.index)));
    const tessel::PictureMatch& match = placement.match;
    if (match.Placed()) {
        const wxString kind = match.kind == tessel::MatchKind::kExact ? _("exact") : _("similar");
        // TRANSLATORS: A PNG of the theme, the pictures it goes to, and how well it matched
        // them ("exact", "similar").
        return wxString::Format(wxPLURAL("%s goes to picture %s (%s)",
                                         "%s goes to pictures %s (%s)", match.targetIds.size()),
                                png, IdList(match.targetIds), kind);
    }
    tessel::Error refusal(match.kind == tessel::MatchKind::kAmbiguous
                              ? tessel::ErrorCode::kMatchesSeveral
                              : tessel::ErrorCode::kMatchesNone,
                          CorePath(png));
    refusal.picture = placement.themeId;
    return MessageOf(refusal, wxString(), target) + " (" + DetailOf(refusal) + ")";
}

// Every place, those that cannot be placed first: they say why.
wxString PlacesDetail(const tessel::ThemeFile& theme,
                      const std::vector<tessel::ThemePlacement>& placements,
                      const wxString& target) {
    std::vector<const tessel::ThemePlacement*> ordered;
    for (const bool placed : {false, true}) {
        for (const tessel::ThemePlacement& placement : placements) {
            if (placement.match.Placed() == placed) {
                ordered.push_back(&placement);
            }
        }
    }
    wxString detail;
    for (size_t line = 0; line < ordered.size() && line < kPlacesNamed; ++line) {
        detail += (detail.empty() ? "" : "\n") + PlaceLine(theme, *ordered[line], target);
    }
    if (ordered.size() > kPlacesNamed) {
        const size_t rest = ordered.size() - kPlacesNamed;
        detail += "\n" + wxString::Format(wxPLURAL("and %s more", "and %s more", rest),
                                          GroupedNumber(rest));
    }
    return detail;
}

// Shows where the theme's pictures go before anything changes: true when the user chose Load.
bool AskToApply(CommandContext& context, const tessel::ThemeFile& theme, const wxString& path,
                const std::vector<tessel::ThemePlacement>& placements) {
    const tessel::MatchCounts counts = tessel::CountMatches(placements);
    const size_t total = placements.size();
    const wxString detail =
        PlacesDetail(theme, placements, NameOf(context.state.Document().Path()));
    if (counts.notPlaced == total) {
        context.messages.Ask(
            BoxMessage(wxString::Format(_("No picture of %s can be placed in this firmware."),
                                        NameOf(path)),
                       _(texts::kApplyThemeCommand))
                .Detail(detail));
        return false;
    }
    const wxString summary = wxString::Format(
        wxPLURAL("%s of %s picture of the theme can be placed: %s exact, %s similar.",
                 "%s of %s pictures of the theme can be placed: %s exact, %s similar.", total),
        GroupedNumber(total - counts.notPlaced), GroupedNumber(total), GroupedNumber(counts.exact),
        GroupedNumber(counts.similar));
    return context.messages.Ask(
               BoxMessage(summary, _(texts::kApplyThemeCommand), wxYES_NO | wxCENTRE)
                   .Detail(detail)
                   .Labels({_(texts::kLoadPlacedFiles), _(texts::kCancelLoading)})) == wxID_YES;
}

// ---- Export Sheet ----

// Before the layout beside the sheet at `path` replaces a file that the sheet's own question
// did not ask about, because no sheet was there: asks, and false when the user cancels.
bool ReadyToReplaceLayout(const CommandContext& context, const wxString& path) {
    const wxString layout = FromCorePath(tessel::LayoutPathFor(CorePath(path)));
    if (wxFileName::FileExists(path) || !wxFileName::FileExists(layout)) {
        return true;
    }
    return context.messages.Ask(
               BoxMessage(wxString::Format(_(texts::kReplaceLayoutQuestion), NameOf(layout)),
                          _(texts::kExportSheetCommand), wxOK | wxCANCEL | wxCANCEL_DEFAULT)
                   .Detail(_(texts::kReplaceLayoutDetail))
                   .Labels({_(texts::kReplaceAnswer), _(texts::kCancelAnswer)})
                   .AboutTheWindow()) == wxID_OK;
}

// The pictures the Image ID box lists, in its order.
std::vector<uint32_t> ListedIds(const PictureList& pictures) {
    std::vector<uint32_t> ids;
    for (size_t row = 0; row < pictures.Count(); ++row) {
        ids.push_back(pictures.IdAt(row));
    }
    return ids;
}

}  // namespace

void ExportThemeCommand(CommandContext& context) {
    if (!FirmwareHeld(context, _(texts::kNoFirmwareToExportFrom))) {
        return;
    }
    std::unique_ptr<tessel::FirmwareImage> saved;
    const tessel::FirmwareImage* original = MarkedAgainst(context, saved);
    if (original == nullptr) {
        return;
    }
    const tessel::FirmwareImage& edited = *context.state.Document().Firmware();
    const PictureList& pictures = context.state.Pictures();
    const tessel::PictureFormats formats = pictures.Formats();
    const wxString compared = NameOf(pictures.ComparedPath());
    // A theme carries a picture to wherever its original is found, so only a picture that the
    // original holds at its size can go in: one of another size differs only from a compared
    // firmware.
    if (tessel::ChangedPictureIds(edited, *original, formats).empty()) {
        context.messages.Oops(
            pictures.Comparing()
                ? wxString::Format(_("No marked picture can go into a theme: each has another "
                                     "size in %s, or is missing there."),
                                   compared)
                : wxString(_(texts::kNoPictureChanged)));
        return;
    }
    const wxString path = context.questions.chooseFile(
        _(texts::kExportThemeMessage), wxEmptyString, texts::kThemeDefaultName,
        _(texts::kThemeWildcard), wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (path.empty()) {
        return;
    }
    RunGuard::Run run(context.guard);
    const tessel::Expected<tessel::MadeTheme> made = tessel::MakeTheme(
        *original, edited, formats, CorePath(path), run.Progress(_(texts::kExportThemeCommand)));
    if (!made) {
        context.messages.Failure(made.error());
        return;
    }
    if (made->cancelled) {
        context.state.Report(_("Cancelled; no theme was written"));
        return;
    }
    const size_t count = made->ids.size();
    context.state.Report(wxString::FromUTF8(tessel::texts::WroteTheme(
        count, GroupedNumber(count).utf8_string(), NameOf(path).utf8_string(), WindowLanguage())));
    const size_t marked = pictures.MarkedIds().size();
    if (pictures.Comparing() && count < marked) {
        const size_t left = marked - count;
        context.messages.Ask(
            BoxMessage(wxString::Format(wxPLURAL("%s marked picture is not in the theme: it has "
                                                 "another size in %s, or is missing there.",
                                                 "%s marked pictures are not in the theme: they "
                                                 "have another size in %s, or are missing there.",
                                                 left),
                                        GroupedNumber(left), compared),
                       _(texts::kExportThemeCommand))
                .Detail(_("A theme carries each picture to wherever its original is found, so "
                          "it holds only pictures that keep their size.")));
    }
}

void ApplyThemeCommand(CommandContext& context) {
    const wxString path =
        AskForFileToLoad(context, _(texts::kApplyThemeMessage), _(texts::kThemeWildcard));
    if (path.empty()) {
        return;
    }
    // A theme file comes from anyone: it is checked whole before any of it is used.
    const tessel::Expected<tessel::ThemeFile> theme = tessel::ThemeFile::Open(CorePath(path));
    if (!theme) {
        context.messages.Failure(theme.error());
        return;
    }
    FirmwareDocument& document = context.state.Document();
    const std::vector<tessel::ThemePlacement> placements =
        tessel::PlaceTheme(*theme, *document.Firmware());
    if (!AskToApply(context, *theme, path, placements)) {
        return;
    }
    RunGuard::Run run(context.guard);
    PictureEdit edit;
    const tessel::FilesRun applied =
        document.ApplyTheme(*theme, placements, ImportOptionsOf(context),
                            run.Progress(_(texts::kApplyThemeCommand)), edit);
    if (const tessel::FileOutcome* failed = applied.Failure()) {
        context.messages.Failure(*failed->error, _(texts::kNothingChanged));
        return;
    }
    if (applied.cancelled) {
        context.state.Report(_("Cancelled; nothing was changed"));
        return;
    }
    const size_t replaced = edit.replaced.size();
    document.Commit(std::move(edit), RunStepName(_(texts::kApplyThemeCommand), replaced));
    const size_t notPlaced = tessel::CountMatches(placements).notPlaced;
    if (notPlaced == 0) {
        context.state.Report(
            wxString::Format(_("Applied %s to %s"), NameOf(path), PictureCount(replaced)));
    } else {
        context.state.Report(wxString::Format(
            wxPLURAL("Applied %s to %s; %s picture of the theme had no place",
                     "Applied %s to %s; %s pictures of the theme had no place", notPlaced),
            NameOf(path), PictureCount(replaced), GroupedNumber(notPlaced)));
    }
    for (const tessel::FileOutcome& file : applied.files) {
        if (file.alphaIgnored) {
            context.state.Report(AlphaNotStored(NameOf(FromCorePath(file.path)), *file.id));
            break;
        }
    }
}

void ExportSheetCommand(CommandContext& context) {
    if (!FirmwareHeld(context, _(texts::kNoFirmwareToExportFrom))) {
        return;
    }
    const wxString path = context.questions.chooseFile(
        _(texts::kExportSheetMessage), wxEmptyString, texts::kSheetDefaultName,
        _(texts::kPngWildcard), wxFD_SAVE | wxFD_OVERWRITE_PROMPT | wxFD_CHANGE_DIR);
    if (path.empty() || !ReadyToReplaceLayout(context, path)) {
        return;
    }
    const std::string sheet = CorePath(path);
    RunGuard::Run run(context.guard);
    const tessel::Expected<tessel::ExportedSheet> exported = tessel::ExportSheet(
        *context.state.Document().Firmware(), ListedIds(context.state.Pictures()),
        context.state.Pictures().Formats(), sheet, run.Progress(_(texts::kExportSheetCommand)));
    if (!exported) {
        context.messages.Failure(exported.error());
        return;
    }
    if (exported->cancelled) {
        context.state.Report(_("Cancelled; no sheet was written"));
        return;
    }
    // An empty picture has no cell, as Export All PNGs writes no file of it.
    const size_t cells = exported->layout.cells.size();
    context.state.Report(wxString::FromUTF8(tessel::texts::WroteSheet(
        cells, GroupedNumber(cells).utf8_string(), NameOf(path).utf8_string(),
        NameOf(FromCorePath(tessel::LayoutPathFor(sheet))).utf8_string(), WindowLanguage())));
}

void LoadSheetCommand(CommandContext& context) {
    const wxString path =
        AskForFileToLoad(context, _(texts::kLoadSheetMessage), _(texts::kPngWildcard));
    if (path.empty()) {
        return;
    }
    FirmwareDocument& document = context.state.Document();
    RunGuard::Run run(context.guard);
    PictureEdit edit;
    const tessel::Expected<tessel::ImportedSheet> imported = document.ImportSheet(
        path, ImportOptionsOf(context), run.Progress(_(texts::kLoadSheetCommand)), edit);
    if (!imported) {
        context.messages.Failure(imported.error(), _(texts::kNothingChanged));
        return;
    }
    if (imported->cancelled) {
        context.state.Report(_("Cancelled; nothing was changed"));
        return;
    }
    const size_t replaced = edit.replaced.size();
    document.Commit(std::move(edit), RunStepName(_(texts::kLoadSheetCommand), replaced));
    if (replaced == 0) {
        context.state.Report(
            wxString::Format(_("No cell of %s differs from its picture"), NameOf(path)));
        return;
    }
    context.state.Report(
        wxString::Format(_("Loaded %s from %s"), PictureCount(replaced), NameOf(path)));
    for (const tessel::SheetCellOutcome& cell : imported->cells) {
        if (cell.alphaIgnored) {
            context.state.Report(AlphaNotStored(NameOf(path), cell.id));
            break;
        }
    }
}
