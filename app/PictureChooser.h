#pragma once

#include <cstdint>

#include <wx/combo.h>

#include "app/PictureKeys.h"
#include "app/StateChange.h"

class PictureIdList;
class WindowState;

// The Image ID box: a view of the picture list, the IDs as decimal text in the order of the
// firmware's picture table, read-only. Its drop-down list (PictureIdList) asks only for the rows
// in view, each with the picture's size and a mark when it changed since the last open or save,
// so that thousands of IDs are listed and opened at once. Typing digits jumps to that ID; Up, Down,
// Page Up, Page Down, Home and End step through the list; Alt+Down and F4 open the list, Escape
// closes it and Enter chooses. Every choice raises the box's own selection event (wxEVT_COMBOBOX),
// whose int is the chosen row; the window then shows that row, and the box its ID.
class PictureChooser : public wxComboCtrl, public StateObserver {
public:
    PictureChooser(wxWindow* parent, wxWindowID id, const WindowState& state);

    // The list as a list box would give it.
    unsigned GetCount() const;
    wxString GetString(unsigned item) const;
    // The first entry whose text is `text`, or wxNOT_FOUND.
    int FindString(const wxString& text) const;
    int GetSelection() const;
    // What the list shows beside entry `item`'s ID: the picture's size, and its mark while it is
    // marked.
    wxString EntryDetails(unsigned item) const;

    // Raises the selection event for `item`, as a choice in the list does.
    void Choose(int item);

    // The open list, which exists as long as the box.
    PictureIdList& List() const;

    // Enabled once pictures are listed, it shows the ID on show, and its list what it lists.
    void StateChanged(StateChanges changes) override;

protected:
    // Alt+Down and F4 open the list, but Alt+F4 is left to the window: it quits.
    bool IsKeyPopupToggle(const wxKeyEvent& event) const override;

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnFocus(wxFocusEvent& event);

    const WindowState& m_state;
    PictureIdList* m_list = nullptr;
    TypedId m_typed;
};
