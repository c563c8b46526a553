// The View menu: the zoom of the picture on show, its background, the picture browser and the
// formats and pictures listed. Each choice is remembered for the next start.

#include "app/ViewCommands.h"

#include <wx/accel.h>
#include <wx/defs.h>
#include <wx/translation.h>

#include "app/CommandRow.h"
#include "app/StatusText.h"
#include "texts/WindowAndPageTexts.h"

namespace {

// The choices as `change` leaves them.
template <typename Change>
void ChangeChoices(CommandContext& context, Change change) {
    WindowChoices choices = context.state.Choices();
    change(choices);
    context.state.Choose(choices);
}

// A zoom by steps, from the scale on show, leaves Zoom to Fit, also for the next start. Both
// previews take it, so that the compared picture stays beside the same pixels.
void ZoomTo(CommandContext& context, const Scale& scale) {
    ChangeChoices(context, [&scale](WindowChoices& choices) { choices.zoom = {scale, false}; });
}

void ZoomInCommand(CommandContext& context) {
    ZoomTo(context, ZoomedIn(context.state.ShownScale()));
}

void ZoomOutCommand(CommandContext& context) {
    ZoomTo(context, ZoomedOut(context.state.ShownScale()));
}

void ActualSizeCommand(CommandContext& context) {
    ZoomTo(context, Scale{});
}

void ZoomToFitCommand(CommandContext& context) {
    ChangeChoices(context, [](WindowChoices& choices) { choices.zoom.fit = !choices.zoom.fit; });
}

void CheckerboardCommand(CommandContext& context) {
    ChangeChoices(context,
                  [](WindowChoices& choices) { choices.checkerboard = !choices.checkerboard; });
}

void ShowBrowserCommand(CommandContext& context) {
    ChangeChoices(context,
                  [](WindowChoices& choices) { choices.browserShown = !choices.browserShown; });
}

void AllFormatsCommand(CommandContext& context) {
    PictureList& pictures = context.state.Pictures();
    const tessel::PictureFormats formats = pictures.Formats() == tessel::PictureFormats::kAll
                                               ? tessel::PictureFormats::kArgb4444Only
                                               : tessel::PictureFormats::kAll;
    // The picture on show stays on show while it is still listed.
    pictures.ChooseFormats(formats);
    if (context.state.Document().HasFirmware()) {
        const wxString listed = PictureCount(pictures.Count());
        context.state.Report(formats == tessel::PictureFormats::kAll
                                 ? wxString::Format(_("Listing %s of all formats"), listed)
                                 : wxString::Format(_("Listing %s of format ARGB4444"), listed));
    }
}

void DifferingOnlyCommand(CommandContext& context) {
    PictureList& pictures = context.state.Pictures();
    pictures.ListMarkedOnly(!pictures.ListsMarkedOnly());
}

void ShowComparedCommand(CommandContext& context) {
    ChangeChoices(context,
                  [](WindowChoices& choices) { choices.comparedShown = !choices.comparedShown; });
}

}  // namespace

CommandTable ViewMenuRows() {
    namespace shared = tessel::texts;
    using Kind = WindowCommand::Kind;
    return {
        Row(ID_ZOOM_IN, shared::kZoomInCommand, shared::kZoomInHelp)
            .AlsoKeys({{wxACCEL_CTRL, '='},
                       {wxACCEL_CTRL, WXK_NUMPAD_ADD},
                       {wxACCEL_NORMAL, WXK_NUMPAD_ADD}})
            .EnabledWhen(WhenPictureOnShow)
            .Runs(ZoomInCommand),
        Row(ID_ZOOM_OUT, shared::kZoomOutCommand, shared::kZoomOutHelp)
            .AlsoKeys({{wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT}, {wxACCEL_NORMAL, WXK_NUMPAD_SUBTRACT}})
            .EnabledWhen(WhenPictureOnShow)
            .Runs(ZoomOutCommand),
        Row(ID_ACTUAL_SIZE, shared::kActualSizeCommand, shared::kActualSizeHelp)
            .EnabledWhen(WhenPictureOnShow)
            .Runs(ActualSizeCommand),
        Row(ID_ZOOM_TO_FIT, wxTRANSLATE("Zoom to &Fit"),
            wxTRANSLATE("Scale every picture by whole steps to fill the preview."))
            .Checked(Kind::kCheck, [](const CommandContext& context,
                                      int) { return context.state.Choices().zoom.fit; })
            .Runs(ZoomToFitCommand),
        Separator(),
        Row(ID_CHECKERBOARD, shared::kCheckerboardCommand, shared::kCheckerboardHelp)
            .Checked(Kind::kCheck, [](const CommandContext& context,
                                      int) { return context.state.Choices().checkerboard; })
            .Runs(CheckerboardCommand),
        Row(ID_SHOW_BROWSER, wxTRANSLATE("&Picture Browser"),
            wxTRANSLATE("Show every picture as a thumbnail beside the preview."))
            .Checked(Kind::kCheck, [](const CommandContext& context,
                                      int) { return context.state.Choices().browserShown; })
            .Runs(ShowBrowserCommand),
        Row(ID_ALL_FORMATS, shared::kAllFormatsCommand, shared::kAllFormatsHelp)
            .HelpSaidBy(shared::AllFormatsHelp)
            .Checked(Kind::kCheck,
                     [](const CommandContext& context, int) {
                         return context.state.Pictures().Formats() == tessel::PictureFormats::kAll;
                     })
            .Runs(AllFormatsCommand),
        Row(ID_DIFFERING_ONLY, wxTRANSLATE("&Differing Pictures Only"),
            wxTRANSLATE("List only the marked pictures: those changed, or differing from the "
                        "compared firmware."))
            .Checked(Kind::kCheck, [](const CommandContext& context,
                                      int) { return context.state.Pictures().ListsMarkedOnly(); })
            .Runs(DifferingOnlyCommand),
        Row(ID_SHOW_COMPARED, wxTRANSLATE("&Show Compared Picture"),
            wxTRANSLATE("Show the compared firmware's picture of the same ID beside the one on "
                        "show."))
            .Checked(Kind::kCheck, [](const CommandContext& context,
                                      int) { return context.state.Choices().comparedShown; })
            .Runs(ShowComparedCommand),
    };
}
