#pragma once

#include <wx/statusbr.h>

#include "app/StateChange.h"

class WindowState;
class wxFrame;

// The window's status bar, a view of its state: what the last command did (and, while a menu is
// open, its items' help), then the picture on show, the zoom and how many pictures are marked,
// against what. Each field after
// the first is as wide as what it says while the bar has room, and the first takes the rest; in
// a narrow window they share it. A text wider than its field is shortened in the middle, where a
// path's folders stand, so that its start and its file name stay; hovering over the field shows
// it whole.
class StatusBar : public wxStatusBar, public StateObserver {
public:
    enum Field { kReportField, kPictureField, kZoomField, kChangesField, kFieldCount };

    StatusBar(wxFrame* frame, const WindowState& state);

    void StateChanged(StateChanges changes) override;
    // Whether field `field` is too narrow for its text, which it then shows shortened.
    bool Shortened(int field) const;

private:
    // How many pictures are marked, and against what.
    wxString ChangesText() const;
    void FitWidths();
    void OnSize(wxSizeEvent& event);
    void OnMotion(wxMouseEvent& event);

    const WindowState& m_state;
};
