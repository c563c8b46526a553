#include "app/PictureChooser.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/translation.h>
#include <wx/vlbox.h>

#include "app/FieldWidth.h"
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
constexpr int kTextMargin = 4;
constexpr int kVisibleEntries = 16;

}  // namespace

// The box's drop-down list: a virtual list box over the chooser's IDs.
class PictureIdList : public wxVListBox, public wxComboPopup {
public:
    explicit PictureIdList(PictureChooser& chooser) : m_chooser(chooser) {}

    bool Create(wxWindow* parent) override {
        if (!wxVListBox::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxBORDER_NONE)) {
            return false;
        }
        Bind(wxEVT_LEFT_UP, &PictureIdList::OnClick, this);
        Bind(wxEVT_MOTION, &PictureIdList::OnMotion, this);
        Bind(wxEVT_KEY_DOWN, &PictureIdList::OnKey, this);
        return true;
    }
    wxWindow* GetControl() override { return this; }
    void SetStringValue(const wxString&) override {}
    wxString GetStringValue() const override {
        return m_chooser.GetSelection() == wxNOT_FOUND
                   ? wxString()
                   : m_chooser.GetString(static_cast<unsigned>(m_chooser.GetSelection()));
    }
    void OnPopup() override {
        SetItemCount(m_chooser.GetCount());
        const int chosen = m_chooser.GetSelection();
        SetSelection(chosen);
        if (chosen != wxNOT_FOUND) {
            ScrollToRow(static_cast<size_t>(chosen));
        }
    }
    wxSize GetAdjustedSize(int minWidth, int prefHeight, int maxHeight) override {
        const int rows = std::clamp(static_cast<int>(m_chooser.GetCount()), 1, kVisibleEntries);
        const int height = std::min(
            {rows * EntryHeight() + 2, maxHeight, prefHeight > 0 ? prefHeight : maxHeight});
        return wxSize(std::max(minWidth, EntryWidth()), height);
    }

protected:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t item) const override {
        const uint32_t id = m_chooser.Pictures().IdAt(item);
        const wxString details = m_chooser.EntryDetails(static_cast<unsigned>(item));
        const bool selected = IsSelected(item);
        const int textY = rect.y + (rect.height - dc.GetCharHeight()) / 2;
        dc.SetTextForeground(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHTTEXT
                                                                  : wxSYS_COLOUR_LISTBOXTEXT));
        dc.DrawText(IdText(id), rect.x + kTextMargin, textY);
        if (!selected) {
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
        }
        const int detailsX = rect.GetRight() - dc.GetTextExtent(details).GetWidth() - kTextMargin;
        dc.DrawText(details, std::max(detailsX, rect.x + rect.width / 2), textY);
    }
    wxCoord OnMeasureItem(size_t) const override { return EntryHeight(); }

private:
    int EntryHeight() const { return GetCharHeight() + 2 * kTextMargin; }
    // As wide as the widest ID and size can be: measuring thousands of entries would be slow.
    int EntryWidth() const {
        return GetTextExtent(wxString(kWidestId) + L"  1024 \u00D7 1024 " + PictureMarkText(true))
                   .GetWidth() +
               4 * kTextMargin;
    }
    void OnClick(wxMouseEvent& event) {
        const int item = VirtualHitTest(event.GetPosition().y);
        Dismiss();
        if (item != wxNOT_FOUND) {
            m_chooser.Choose(item);
        }
    }
    void OnMotion(wxMouseEvent& event) {
        const int item = VirtualHitTest(event.GetPosition().y);
        if (item != wxNOT_FOUND && item != GetSelection()) {
            SetSelection(item);
        }
    }
    void OnKey(wxKeyEvent& event) {
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER ||
            event.GetKeyCode() == WXK_SPACE) {
            const int item = GetSelection();
            Dismiss();
            if (item != wxNOT_FOUND) {
                m_chooser.Choose(item);
            }
            return;
        }
        if (event.GetKeyCode() == WXK_ESCAPE) {
            Dismiss();
            return;
        }
        event.Skip();
    }

    PictureChooser& m_chooser;
};

PictureChooser::PictureChooser(wxWindow* parent, wxWindowID id, const WindowState& state)
    : wxComboCtrl(parent, id, _(tessel::texts::kImageIdName), wxDefaultPosition, kChooserSize,
                  wxCB_READONLY, wxDefaultValidator, "comboBox"),
      m_state(state) {
    m_list = new PictureIdList(*this);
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

const PictureList& PictureChooser::Pictures() const {
    return m_state.Pictures();
}

void PictureChooser::StateChanged(StateChanges changes) {
    const PictureList& pictures = Pictures();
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
    const PictureList& pictures = Pictures();
    if (item >= pictures.Count()) {
        return wxString();
    }
    const uint32_t id = pictures.IdAt(item);
    wxString details;
    if (const tessel::ImageRecord* record = m_state.Document().Picture(id)) {
        details = SizeText(record->width, record->height);
    }
    if (pictures.IsMarked(id)) {
        details += " " + PictureMarkText(pictures.Comparing());
    }
    return details;
}

unsigned PictureChooser::GetCount() const {
    return static_cast<unsigned>(Pictures().Count());
}

wxString PictureChooser::GetString(unsigned item) const {
    const PictureList& pictures = Pictures();
    return item < pictures.Count() ? IdText(pictures.IdAt(item)) : wxString();
}

int PictureChooser::FindString(const wxString& text) const {
    unsigned long parsed = 0;
    if (!text.ToULong(&parsed, 10) || IdText(static_cast<uint32_t>(parsed)) != text) {
        return wxNOT_FOUND;
    }
    const std::optional<size_t> row = Pictures().RowOf(static_cast<uint32_t>(parsed));
    return row ? static_cast<int>(*row) : wxNOT_FOUND;
}

int PictureChooser::GetSelection() const {
    const std::optional<size_t> row = Pictures().RowOnShow();
    return row ? static_cast<int>(*row) : wxNOT_FOUND;
}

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
    const PictureList& pictures = Pictures();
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
    const std::optional<size_t> found = Pictures().RowTyped(typed);
    if (!found) {
        TellNoPictureTyped(*this, typed);
    } else if (found != Pictures().RowOnShow()) {
        Choose(static_cast<int>(*found));
    }
}

// The box draws its value highlighted while it has the keyboard, as a focused entry is drawn.
void PictureChooser::OnFocus(wxFocusEvent& event) {
    Refresh();
    event.Skip();
}
