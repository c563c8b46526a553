#include "app/Tessel2.h"

#include <wx/filename.h>

#include "app/MainWindow.h"
#include "app/Messages.h"
#include "app/Settings.h"
#include "app/Translation.h"

Tessel2::~Tessel2() = default;

bool Tessel2::OnInit() {
    SetAppName("tessel");
    UseUserLanguage();
    UseSettingsFile();
    ShowMainWindow(argv.GetArguments());
    return true;
}

int Tessel2::OnExit() {
    // The window has written what it remembers by now; the base class deletes the settings.
    SaveSettings();
    return wxApp::OnExit();
}

MainWindow* Tessel2::ShowMainWindow(const wxArrayString& arguments) {
    auto* window = new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize);
    window->Show(true);
    // A desktop launcher or a file manager hands the file over this way.
    if (arguments.size() > 1) {
        // File dialogs change the working folder, so a relative path would later save elsewhere.
        wxFileName firmware(arguments[1]);
        firmware.MakeAbsolute();
        window->OpenFirmware(firmware.GetFullPath());
    }
    return window;
}
