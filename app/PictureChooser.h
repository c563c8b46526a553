#pragma once

#include <cstdint>
#include <vector>

#include <wx/combo.h>

class FirmwareDocument;
class PictureIdList;

// The Image ID box: the IDs of the pictures a user can choose, as decimal text in the order of the
// firmware's picture table, read-only. Its list keeps the IDs as numbers and draws only the
// entries in view, each with the picture's size and a mark when it changed since the last open or
// save, so that thousands of IDs are listed and opened at once. Typing digits jumps to that ID;
// Up, Down, Page Up, Page Down, Home and End step through the list. Every choice raises the box's
// own selection event (wxEVT_COMBOBOX), whose int is the chosen entry.
class PictureChooser : public wxComboCtrl {
public:
    PictureChooser(wxWindow* parent, wxWindowID id, const FirmwareDocument& document);

    // Lists `ids` in place of what was listed and enables the box; the first ID, if any, becomes
    // the box's value without raising a selection event.
    void List(const std::vector<uint32_t>& ids);

    // The ID the box's value names; an empty value names 0.
    uint32_t ChosenId() const;

    // The list as a list box would give it.
    unsigned GetCount() const { return static_cast<unsigned>(m_ids.size()); }
    wxString GetString(unsigned item) const;
    // The first entry whose text is `text`, or wxNOT_FOUND.
    int FindString(const wxString& text) const;
    int GetSelection() const { return m_selection; }
    // Makes entry `item` the box's value without raising an event.
    void SetSelection(int item);

    // Makes `item` the value and raises the selection event, as a choice in the list does.
    void Choose(int item);

    uint32_t IdAt(size_t item) const { return m_ids[item]; }
    const FirmwareDocument& Document() const { return m_document; }

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);

    const FirmwareDocument& m_document;
    PictureIdList* m_list = nullptr;
    std::vector<uint32_t> m_ids;
    int m_selection = wxNOT_FOUND;
    // The digits typed so far; a pause starts a new ID.
    wxString m_typed;
    wxLongLong m_lastTyped = 0;
};
