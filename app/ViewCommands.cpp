// The View menu: the zoom of the picture on show, its background, the picture browser and the
// formats and pictures listed. Each choice is remembered for the next start.

#include "app/ViewCommands.h"

#include <wx/translation.h>

#include "app/StatusText.h"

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

}  // namespace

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
