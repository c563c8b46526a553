// The View menu: the zoom of the picture on show, its background, the picture browser and the
// formats and pictures listed. Each choice is remembered for the next start.

#include "app/ViewCommands.h"

#include <wx/translation.h>

#include "app/FirmwareDocument.h"
#include "app/PictureList.h"
#include "app/PreviewPane.h"
#include "app/StatusText.h"
#include "app/WindowSettings.h"

namespace {

// Both previews take each zoom, so that the compared picture stays beside the same pixels.
// A zoom by steps leaves Zoom to Fit, also for the next start.
template <typename Zoom>
void ZoomBoth(CommandContext& context, Zoom zoom, bool fit = false) {
    zoom(context.view.PictureOnShowPane());
    zoom(context.view.ComparedPicturePane());
    context.settings.SetZoomToFit(fit);
    context.view.RefreshStatus();
}

}  // namespace

void ZoomInCommand(CommandContext& context) {
    ZoomBoth(context, [](PreviewPane& pane) { pane.ZoomIn(); });
}

void ZoomOutCommand(CommandContext& context) {
    ZoomBoth(context, [](PreviewPane& pane) { pane.ZoomOut(); });
}

void ActualSizeCommand(CommandContext& context) {
    ZoomBoth(context, [](PreviewPane& pane) { pane.ActualSize(); });
}

void ZoomToFitCommand(CommandContext& context) {
    const bool fit = !context.view.PictureOnShowPane().ZoomsToFit();
    ZoomBoth(
        context, [fit](PreviewPane& pane) { pane.SetZoomToFit(fit); }, fit);
}

void CheckerboardCommand(CommandContext& context) {
    const bool on = !context.view.PictureOnShowPane().ShowsCheckerboard();
    context.view.PictureOnShowPane().SetCheckerboard(on);
    context.view.ComparedPicturePane().SetCheckerboard(on);
    context.settings.SetCheckerboard(on);
}

void ShowBrowserCommand(CommandContext& context) {
    const bool show = !context.view.BrowserShown();
    context.view.ShowBrowser(show);
    context.settings.SetBrowserShown(show);
}

void AllFormatsCommand(CommandContext& context) {
    const tessel::PictureFormats formats =
        context.pictures.Formats() == tessel::PictureFormats::kAll
            ? tessel::PictureFormats::kArgb4444Only
            : tessel::PictureFormats::kAll;
    context.settings.SetFormats(formats);
    // The picture on show stays on show while it is still listed.
    context.pictures.ChooseFormats(formats);
    if (context.document.HasFirmware()) {
        const wxString listed = PictureCount(context.pictures.Count());
        context.view.Report(formats == tessel::PictureFormats::kAll
                                ? wxString::Format(_("Listing %s of all formats"), listed)
                                : wxString::Format(_("Listing %s of format ARGB4444"), listed));
    }
}

void DifferingOnlyCommand(CommandContext& context) {
    context.pictures.ListMarkedOnly(!context.pictures.ListsMarkedOnly());
}

void ShowComparedCommand(CommandContext& context) {
    context.settings.SetShowCompared(!context.settings.ShowCompared());
    context.view.ComparedPictureChosen();
}
