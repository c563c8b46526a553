#include "app/PictureChooser.h"

#include <algorithm>

#include <wx/translation.h>

#include "app/FieldWidth.h"
#include "app/PictureIdList.h"
#include "app/ScreenReader.h"
#include "app/StatusText.h"
#include "app/WindowState.h"
#include "texts/WindowAndPageTexts.h"

namespace {

const wxSize kChooserSize(64, -1);
// The widest text the box ever holds: the largest picture ID.
constexpr const char* kWidestId = "4294967295";
// How far Page Up and Page Down step.
constexpr size_t kPageStep = 10;

}  // namespace

PictureChooser::PictureChooser(wxWindow* parent, wxWindowID id, const WindowState& state)
    : wxComboCtrl(parent, id, _(tessel::texts::kImageIdName), wxDefaultPosition, kChooserSize,
                  wxCB_READONLY, wxDefaultValidator, "comboBox"),
      m_state(state) {
    m_list = new PictureIdList(state, [this](int row) { Choose(row); });
    SetPopupControl(m_list);
    // A read-only box shows its value, and no item is listed yet.
    SetValue(wxString());
    Enable(false);
    WidenToFit(this, kWidestId);
    // Without a text field of its own, GTK would not let the box take the keyboard at all.
    SetCanFocus(true);
    Bind(wxEVT_KEY_DOWN, &PictureChooser::OnKeyDown, this);
    Bind(wxEVT_CHAR, &PictureChooser::OnChar, this);
    Bind(wxEVT_SET_FOCUS, &PictureChooser::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &PictureChooser::OnFocus, this);
}

PictureIdList& PictureChooser::List() const {
    return *m_list;
}

void PictureChooser::StateChanged(StateChanges changes) {
    const PictureList& pictures = m_state.Pictures();
    // Once a firmware has been listed, the box stays enabled for the window's life.
    if ((changes & kListChanged) && m_state.Document().HasFirmware()) {
        Enable(true);
    }
    if (changes & (kListChanged | kShownChanged)) {
        const wxString shown =
            pictures.HasPictureOnShow() ? IdText(pictures.IdOnShow()) : wxString();
        SetValue(shown);
        DescribeToScreenReader(*this, shown);
    }
    if (changes & (kListChanged | kShownChanged | kWordsChanged | kMarksChanged)) {
        Refresh();
    }
}

wxString PictureChooser::EntryDetails(unsigned item) const {
    return PictureRowDetails(m_state, item);
}

unsigned PictureChooser::GetCount() const {
    return static_cast<unsigned>(m_state.Pictures().Count());
}

wxString PictureChooser::GetString(unsigned item) const {
    const PictureList& pictures = m_state.Pictures();
    return item < pictures.Count() ? IdText(pictures.IdAt(item)) : wxString();
}

int PictureChooser::FindString(const wxString& text) const {
    unsigned long parsed = 0;
    if (!text.ToULong(&parsed, 10) || IdText(static_cast<uint32_t>(parsed)) != text) {
        return wxNOT_FOUND;
    }
    const std::optional<size_t> row = m_state.Pictures().RowOf(static_cast<uint32_t>(parsed));
    return row ? static_cast<int>(*row) : wxNOT_FOUND;
}

int PictureChooser::GetSelection() const {
    const std::optional<size_t> row = m_state.Pictures().RowOnShow();
    return row ? static_cast<int>(*row) : wxNOT_FOUND;
}

// The handler runs before this returns. No state changes here, so a choice that the handler
// declines leaves the box showing the old ID.
void PictureChooser::Choose(int item) {
    wxCommandEvent selection(wxEVT_COMBOBOX, GetId());
    selection.SetEventObject(this);
    selection.SetInt(item);
    selection.SetString(GetString(static_cast<unsigned>(item)));
    ProcessWindowEvent(selection);
}

bool PictureChooser::IsKeyPopupToggle(const wxKeyEvent& event) const {
    return !(event.GetKeyCode() == WXK_F4 && event.AltDown()) &&
           wxComboCtrl::IsKeyPopupToggle(event);
}

void PictureChooser::OnKeyDown(wxKeyEvent& event) {
    // Alt+Down and F4 belong to the box itself: they open the list.
    if (IsPopupShown() || IsKeyPopupToggle(event) || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    const PictureList& pictures = m_state.Pictures();
    const std::optional<size_t> next = RowForKey(
        event.GetKeyCode(), pictures.RowOnShow().value_or(0), pictures.Count(), kPageStep);
    if (!next) {
        event.Skip();
        return;
    }
    if (next != pictures.RowOnShow()) {
        Choose(static_cast<int>(*next));
    }
}

void PictureChooser::OnChar(wxKeyEvent& event) {
    const wxString typed = m_typed.Add(event);
    if (typed.empty()) {
        event.Skip();
        return;
    }
    const std::optional<size_t> found = m_state.Pictures().RowTyped(typed);
    if (!found) {
        TellNoPictureTyped(*this, typed);
    } else {
        // Also the picture on show: what was said of the digits typed before no longer holds.
        Choose(static_cast<int>(*found));
    }
}

// The box draws its value highlighted while it has the keyboard, as a focused entry is drawn.
void PictureChooser::OnFocus(wxFocusEvent& event) {
    Refresh();
    event.Skip();
}
