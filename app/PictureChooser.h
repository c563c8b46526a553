#pragma once

#include <cstdint>
#include <vector>

#include <wx/combobox.h>

// The Image ID box: the IDs of the pictures a user can choose, as decimal text in the order of
// the firmware's picture table, read-only. Choosing one raises the box's own selection event.
class PictureChooser : public wxComboBox {
public:
    PictureChooser(wxWindow* parent, wxWindowID id);

    // Lists `ids` in place of what was listed and enables the box; the first ID, if any, becomes
    // the box's value without raising a selection event.
    void List(const std::vector<uint32_t>& ids);

    // The ID the box's value names; an empty value names 0.
    uint32_t ChosenId() const;
};
