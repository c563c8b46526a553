#pragma once

#include <wx/app.h>

class MainWindow;

// The application: one window, opened on the firmware named on the command line if any.
class Tessel2 : public wxApp {
public:
    ~Tessel2() override;
    bool OnInit() override;
    int OnExit() override;

    // Creates and shows the window. `arguments` is the whole command line, the program first;
    // a firmware named after it is opened as File, Open would open it.
    static MainWindow* ShowMainWindow(const wxArrayString& arguments);
};
