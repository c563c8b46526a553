#include "Tessel2.h"

#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/stdpaths.h>

#include "MainWindow.h"
#include "Messages.h"

Tessel2::~Tessel2() = default;

bool Tessel2::OnInit() {
    // The view choices and the recent files live in ~/.config/tessel/tessel.conf.
    SetAppName("tessel");
    wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);
    wxConfigBase::Set(new wxFileConfig("tessel", wxEmptyString, wxEmptyString, wxEmptyString,
                                       wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_SUBDIR));
    ShowMainWindow(argv.GetArguments());
    return true;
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
