#pragma once

#include <cstdint>
#include <vector>

#include <wx/odcombo.h>
#include <wx/timer.h>

class FirmwareDocument;

// The Image ID box: the IDs of the pictures a user can choose, as decimal text in the order of the
// firmware's picture table, read-only. Its list is drawn on demand, each entry with the picture's
// size and a mark when it changed since the last open or save, so thousands of IDs open at once.
// Typing digits jumps to that ID; Up, Down, Page Up, Page Down, Home and End step through the
// list. Every choice raises the box's own selection event.
class PictureChooser : public wxOwnerDrawnComboBox {
public:
    PictureChooser(wxWindow* parent, wxWindowID id, const FirmwareDocument& document);

    // Lists `ids` in place of what was listed and enables the box; the first ID, if any, becomes
    // the box's value without raising a selection event.
    void List(const std::vector<uint32_t>& ids);

    // The ID the box's value names; an empty value names 0.
    uint32_t ChosenId() const;

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const override;
    wxCoord OnMeasureItem(size_t item) const override;
    wxCoord OnMeasureItemWidth(size_t item) const override;

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    // Makes `item` the value and raises the selection event, as a choice in the list does.
    void Choose(int item);

    const FirmwareDocument& m_document;
    std::vector<uint32_t> m_ids;
    // The digits typed so far; a pause starts a new ID.
    wxString m_typed;
    wxLongLong m_lastTyped = 0;
};
