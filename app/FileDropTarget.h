#pragma once

#include <functional>

#include <wx/dnd.h>

class wxEvtHandler;

// Hands the files dropped on a window to `drop`, once the drag has finished.
class FileDropTarget : public wxFileDropTarget {
public:
    using Drop = std::function<void(const wxArrayString& paths)>;
    // `owner` runs the drop from its event loop and outlives the target.
    FileDropTarget(wxEvtHandler& owner, Drop drop) : m_owner(owner), m_drop(std::move(drop)) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& paths) override;
    // What a drop of `paths` does, wherever on the window it lands; tests drop files through it.
    bool AcceptDrop(const wxArrayString& paths);

private:
    wxEvtHandler& m_owner;
    Drop m_drop;
};
