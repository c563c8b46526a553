// Files dropped on the window: PNG files load into the firmware, any other file opens.

#include <string>
#include <vector>

#include "MainWindow.h"
#include "Messages.h"
#include "PngSignature.h"

void MainWindow::DropFiles(const wxArrayString& paths) {
    std::vector<wxString> pngs;
    for (const wxString& path : paths) {
        if (tessel::StartsWithPngSignature(std::string(path.utf8_str()))) {
            pngs.push_back(path);
        }
    }
    if (!pngs.empty() && pngs.size() == paths.size()) {
        if (!FirmwareHeld(texts::kNoFirmwareToLoadInto)) {
            return;
        }
        if (pngs.size() == 1) {
            LoadPngIntoPictureOnShow(pngs.front());
        } else {
            LoadPngRun(pngs);
        }
        return;
    }
    if (paths.size() == 1) {
        if (ReadyToOpenAnother()) {
            OpenFirmware(paths[0]);
        }
        return;
    }
    // A firmware together with other files: which of them the user meant is anybody's guess.
    if (!paths.empty()) {
        ShowOops(texts::kDropOneFirmwareOrPngs);
    }
}
