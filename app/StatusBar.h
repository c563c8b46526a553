#pragma once

#include <array>

#include <wx/statusbr.h>
// The generic bar is the one of GTK, and on Windows the one that draws its fields itself.
#include <wx/generic/statusbr.h>

#include "app/StateChange.h"
#include "app/StatusLayout.h"

class WindowState;
class wxFrame;
class wxMenuEvent;
class wxStaticText;

// The window's status bar, a view of its state: what the last command did, then the picture on
// show, the zoom and how many pictures are marked, against what. Each field is as wide as what
// it says, and the first takes the rest of its line; fields that do not fit beside each other
// move to a line of their own, and a text wider than the bar wraps, so that each says all it has
// in every language (only a text of more than three lines is shortened, and shown whole over its
// field). While a menu is open, its item's help takes the whole bar.
//
// To a screen reader it is a status bar named after what the last command did, which it names
// anew at each report, holding a label for each field.
//
// The same on both systems, and the frame's last row rather than the frame's own status bar:
// Windows' native bar, which the frame's own would be there, knows neither lines nor fields of
// the width of their text.
class StatusBar : public wxStatusBarGeneric, public StateObserver {
public:
    enum Field { kReportField, kPictureField, kZoomField, kChangesField, kFieldCount };

    StatusBar(wxFrame* frame, const WindowState& state);

    void StateChanged(StateChanges changes) override;
    // The help of a menu item, in place of the fields; empty: the fields again.
    void ShowHelp(const wxString& help);

    bool GetFieldRect(int field, wxRect& rect) const override;
    // Whether field `field` is too long even for three lines, and so shown shortened.
    bool Shortened(int field) const;
    // The lines the bar has now, and those of field `field`, and the label that shows them: for
    // tests.
    int LineCount() const;
    const std::vector<wxString>& Lines(int field) const;
    wxStaticText* FieldLabel(int field) const;

protected:
    void DrawField(wxDC& dc, int field, int textHeight) override;
    wxSize DoGetBestSize() const override;

private:
    // What the state says, each in its field.
    void ShowFields();
    // How many pictures are marked, and against what.
    wxString ChangesText() const;
    int LineHeight() const;
    // Places the fields for the bar's width, and makes the bar as tall as its lines.
    void LayOut();
    void FitHeight();
    // Each field's label where the field stands, with its lines.
    void PlaceLabels();
    void OnSize(wxSizeEvent& event);
    void OnMenuHighlight(wxMenuEvent& event);
    void OnMenuClose(wxMenuEvent& event);

    wxFrame& m_frame;
    const WindowState& m_state;
    // The help on show while a menu is open.
    wxString m_help;
    StatusLayout m_layout;
    std::array<wxStaticText*, kFieldCount> m_labels{};
};
