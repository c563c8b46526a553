#pragma once

#include <wx/dnd.h>

class MainWindow;

// Hands the files dropped on a window over to the main window.
class FileDropTarget : public wxFileDropTarget {
public:
    explicit FileDropTarget(MainWindow& window) : m_window(window) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;
    // What a drop of `paths` does, wherever on the window it lands; tests drop files through it.
    bool AcceptDrop(const wxArrayString& paths);

private:
    MainWindow& m_window;
};
