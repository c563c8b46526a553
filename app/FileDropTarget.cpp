#include "app/FileDropTarget.h"

#include <wx/event.h>

bool FileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& paths) {
    return AcceptDrop(paths);
}

bool FileDropTarget::AcceptDrop(const wxArrayString& paths) {
    // The drop is handled once the drag has finished: a message box or the unsaved-changes
    // question shown from inside the drag would leave the dragging program waiting on it.
    m_owner.CallAfter([drop = m_drop, paths] { drop(paths); });
    return true;
}
