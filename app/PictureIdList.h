#pragma once

#include <wx/combo.h>
#include <wx/dataview.h>

#include "app/PictureKeys.h"

class PictureChooser;
class PictureRows;

// The Image ID box's open list: a list of the desktop's own (on GTK a GtkTreeView, whose rows a
// screen reader reads as items, and whose cursor it follows) over a virtual model of the box's
// pictures, each row the ID and, beside it, the picture's size and its mark. Only the rows in
// view are asked for, so thousands of pictures open at once. Up, Down, Page Up, Page Down, Home
// and End move in it, digits move to the ID typed, Enter or a click chooses and Escape closes it.
class PictureIdList : public wxDataViewCtrl, public wxComboPopup {
public:
    explicit PictureIdList(PictureChooser& chooser);

    bool Create(wxWindow* parent) override;
    wxWindow* GetControl() override { return this; }
    void SetStringValue(const wxString&) override {}
    wxString GetStringValue() const override;
    // Lists what the box lists, the picture on show highlighted and in view.
    void OnPopup() override;
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override;

    // The row highlighted, or wxNOT_FOUND: for tests.
    int HighlightedRow() const;
    // What row `row` says in each column: for tests.
    wxString RowText(unsigned row, unsigned column) const;

private:
    void ChooseRow(int row);
    void OnActivated(wxDataViewEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnClick(wxMouseEvent& event);
    // As wide as the widest text each column can hold, in the words of the user's language:
    // measuring thousands of rows would be slow.
    int IdColumnWidth() const;
    int DetailsColumnWidth() const;

    PictureChooser& m_chooser;
    PictureRows* m_rows = nullptr;
    TypedId m_typed;
};
