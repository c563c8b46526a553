#include "Tessel2.h"

#include "MainWindow.h"
#include "Messages.h"

Tessel2::~Tessel2() = default;

bool Tessel2::OnInit() {
    ShowMainWindow(argv.GetArguments());
    return true;
}

MainWindow* Tessel2::ShowMainWindow(const wxArrayString& arguments) {
    auto* window = new MainWindow(texts::kAppTitle, wxDefaultPosition, wxDefaultSize);
    window->Show(true);
    // A desktop launcher or a file manager hands the file over this way.
    if (arguments.size() > 1) {
        window->OpenFirmware(arguments[1]);
    }
    return window;
}
