#pragma once

#include <wx/dnd.h>

class MainWindow;

// Hands the files dropped on a window over to the main window.
class FileDropTarget : public wxFileDropTarget {
public:
    explicit FileDropTarget(MainWindow& window) : m_window(window) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;

private:
    MainWindow& m_window;
};
