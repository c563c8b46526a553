#pragma once

// What the window tells a screen reader through the desktop's accessibility bus: a role and a
// name for each control that takes the keyboard, the labels tied to their fields, and what the
// picture controls show. The toolkit gives its generic controls no role or name of their own.

#include <cstdint>

#include <wx/string.h>

#include "model/ImageRecord.h"

class PictureList;
class wxDataViewCtrl;
class wxStaticText;
class wxWindow;

enum class ScreenReaderRole {
    kComboBox,
    kImage,
    kList,
    kStatusBar,
};

// Gives `control` a role and a name; every part of it that can take the keyboard gets the name.
void PresentToScreenReader(wxWindow& control, ScreenReaderRole role, const wxString& name);
// Renames `control`, as when the picture it shows changes.
void RenameForScreenReader(wxWindow& control, const wxString& name);
// What `control` holds now, read after its name: the ID a box shows.
void DescribeToScreenReader(wxWindow& control, const wxString& description);
// Names a list of the desktop's own, which says its rows itself.
void NameListForScreenReader(wxDataViewCtrl& list, const wxString& name);
// The name a screen reader reads for `list`: for tests.
wxString ListNameForScreenReader(wxDataViewCtrl& list);
// Ties `label` to `field`: the field is named by the label's text, and the label is known as its
// label.
void LabelForScreenReader(wxStaticText& label, wxWindow& field);

// Lets Alt with `key` take the keyboard to `field` where the label's text holds `key`, shown on
// GTK as the label's mnemonic on its first `key` (a capital one first); the text itself stays as
// it is, and a translation without `key` gets no mnemonic.
void GiveMnemonic(wxStaticText& label, wxWindow& field, char key);

// How a picture is named to a screen reader: "Picture 12, 176 × 132", and with its mark, when it
// has one, "Picture 12, 176 × 132, changed".
wxString PictureForScreenReader(uint32_t id, uint32_t width, uint32_t height,
                                const wxString& mark = wxString());
// Picture `id` of `pictures`, whose record is `record`, so named with the mark the list gives it.
wxString PictureForScreenReader(uint32_t id, const tessel::ImageRecord& record,
                                const PictureList& pictures);

// The name and the description a screen reader reads for `control`: for tests.
wxString ScreenReaderName(wxWindow& control);
wxString ScreenReaderDescription(wxWindow& control);
// Whether `control`'s part that takes the keyboard carries `role`: for tests.
bool HasScreenReaderRole(wxWindow& control, ScreenReaderRole role);
// Whether the toolkit lets `control` take the keyboard, as the accessibility bus reports it.
bool TakesKeyboard(wxWindow& control);
