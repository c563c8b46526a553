#pragma once

#include <wx/statusbr.h>

class wxFrame;

// The window's status bar: what the last command did (and, while a menu is open, its items'
// help), then the picture on show, the zoom and how many pictures are marked. Each field after
// the first is as wide as what it says while the bar has room, and the first takes the rest; in
// a narrow window they share it. A text wider than its field is shortened in the middle, where a
// path's folders stand, so that its start and its file name stay; hovering over the field shows
// it whole.
class StatusBar : public wxStatusBar {
public:
    enum Field { kReportField, kPictureField, kZoomField, kChangesField, kFieldCount };

    explicit StatusBar(wxFrame* frame);

    // The fields after the report, sized to what they now say.
    void ShowFields(const wxString& picture, const wxString& zoom, const wxString& changes);
    // Whether field `field` is too narrow for its text, which it then shows shortened.
    bool Shortened(int field) const;

private:
    void FitWidths();
    void OnSize(wxSizeEvent& event);
    void OnMotion(wxMouseEvent& event);
};
