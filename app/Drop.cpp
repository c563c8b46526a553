// Files dropped on the window: PNG files load into the firmware, any other file opens.

#include <string>
#include <vector>

#include <wx/translation.h>
#include <wx/utils.h>

#include "app/CorePath.h"
#include "app/FileCommands.h"
#include "app/Messages.h"
#include "png/PictureFolder.h"
#include "png/PngSignature.h"

void DropFiles(CommandContext& context, const wxArrayString& paths) {
    // A run's threads are reading the firmware: nothing may open or change it under them.
    if (context.guard.Running()) {
        wxBell();
        return;
    }
    std::vector<tessel::PicturePng> pngs;
    for (const wxString& path : paths) {
        const std::string file = CorePath(path);
        if (tessel::StartsWithPngSignature(file)) {
            pngs.push_back(tessel::DescribePicturePng(file));
        }
    }
    if (!pngs.empty() && pngs.size() == paths.size()) {
        if (!FirmwareHeld(context, _(texts::kNoFirmwareToLoadInto))) {
            return;
        }
        if (pngs.size() == 1) {
            LoadPngIntoPictureOnShow(context, paths[0]);
        } else {
            LoadPngRun(context, pngs);
        }
        return;
    }
    if (paths.size() == 1) {
        if (ReadyToOpenAnother(context)) {
            OpenFirmware(context, paths[0]);
        }
        return;
    }
    // A firmware together with other files: which of them the user meant is anybody's guess.
    if (!paths.empty()) {
        context.messages.Oops(_(texts::kDropOneFirmwareOrPngs));
    }
}
