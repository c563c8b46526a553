#include "PictureChooser.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/settings.h>
#include <wx/vlbox.h>

#include "FieldWidth.h"
#include "FirmwareDocument.h"

namespace {

const wxSize kChooserSize(64, -1);
constexpr int kDecimal = 10;
// The widest text the box ever holds: the largest picture ID.
constexpr const char* kWidestId = "4294967295";
// How far Page Up and Page Down step.
constexpr int kPageStep = 10;
// A pause longer than this between two digits starts a new ID.
constexpr long kTypingPauseMs = 1000;
constexpr int kTextMargin = 4;
constexpr int kVisibleEntries = 16;

wxString IdText(uint32_t id) {
    return wxString::Format("%u", id);
}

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
        const uint32_t id = m_chooser.IdAt(item);
        const FirmwareDocument& document = m_chooser.Document();
        wxString details;
        if (const tessel::ImageRecord* record = document.Picture(id)) {
            details = wxString::Format(L"%u \u00D7 %u", record->width, record->height);
        }
        if (document.PictureChanged(id)) {
            details += L" \u25CF";
        }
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
        return GetTextExtent(wxString(kWidestId) + L"  1024 \u00D7 1024 \u25CF").GetWidth() +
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
        if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER) {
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

PictureChooser::PictureChooser(wxWindow* parent, wxWindowID id, const FirmwareDocument& document)
    : wxComboCtrl(parent, id, "Image ID", wxDefaultPosition, kChooserSize, wxCB_READONLY,
                  wxDefaultValidator, "comboBox"),
      m_document(document) {
    m_list = new PictureIdList(*this);
    SetPopupControl(m_list);
    // A read-only box shows its value, and no item is listed yet.
    SetValue(wxString());
    Enable(false);
    WidenToFit(this, kWidestId);
    Bind(wxEVT_KEY_DOWN, &PictureChooser::OnKeyDown, this);
    Bind(wxEVT_CHAR, &PictureChooser::OnChar, this);
}

void PictureChooser::List(const std::vector<uint32_t>& ids) {
    m_ids = ids;
    m_selection = wxNOT_FOUND;
    SetValue(wxString());
    Enable(true);
    if (!m_ids.empty()) {
        SetSelection(0);
    }
}

uint32_t PictureChooser::ChosenId() const {
    unsigned long parsed = 0;
    GetValue().ToULong(&parsed, kDecimal);
    return static_cast<uint32_t>(parsed);
}

wxString PictureChooser::GetString(unsigned item) const {
    return item < m_ids.size() ? IdText(m_ids[item]) : wxString();
}

int PictureChooser::FindString(const wxString& text) const {
    unsigned long parsed = 0;
    if (!text.ToULong(&parsed, kDecimal) || IdText(static_cast<uint32_t>(parsed)) != text) {
        return wxNOT_FOUND;
    }
    const auto found = std::find(m_ids.begin(), m_ids.end(), static_cast<uint32_t>(parsed));
    return found == m_ids.end() ? wxNOT_FOUND : static_cast<int>(found - m_ids.begin());
}

void PictureChooser::SetSelection(int item) {
    if (item < 0 || static_cast<size_t>(item) >= m_ids.size()) {
        return;
    }
    m_selection = item;
    SetValue(IdText(m_ids[static_cast<size_t>(item)]));
}

void PictureChooser::Choose(int item) {
    SetSelection(item);
    wxCommandEvent selection(wxEVT_COMBOBOX, GetId());
    selection.SetEventObject(this);
    selection.SetInt(item);
    selection.SetString(GetValue());
    ProcessWindowEvent(selection);
}

void PictureChooser::OnKeyDown(wxKeyEvent& event) {
    const int count = static_cast<int>(GetCount());
    if (count == 0 || IsPopupShown()) {
        event.Skip();
        return;
    }
    const int current = std::max(GetSelection(), 0);
    int next = current;
    switch (event.GetKeyCode()) {
        case WXK_UP:
        case WXK_NUMPAD_UP:
            next = current - 1;
            break;
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            next = current + 1;
            break;
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            next = current - kPageStep;
            break;
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            next = current + kPageStep;
            break;
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            next = 0;
            break;
        case WXK_END:
        case WXK_NUMPAD_END:
            next = count - 1;
            break;
        default:
            event.Skip();
            return;
    }
    next = std::clamp(next, 0, count - 1);
    if (next != GetSelection()) {
        Choose(next);
    }
}

void PictureChooser::OnChar(wxKeyEvent& event) {
    const int key = event.GetUnicodeKey();
    if (key < '0' || key > '9' || m_ids.empty()) {
        event.Skip();
        return;
    }
    const wxLongLong now = wxGetLocalTimeMillis();
    if (now - m_lastTyped > kTypingPauseMs) {
        m_typed.clear();
    }
    m_lastTyped = now;
    m_typed += static_cast<wxChar>(key);
    // The ID itself when it is listed, else the first ID that begins with the digits.
    int found = FindString(m_typed);
    if (found == wxNOT_FOUND) {
        for (size_t item = 0; item < m_ids.size(); ++item) {
            if (IdText(m_ids[item]).StartsWith(m_typed)) {
                found = static_cast<int>(item);
                break;
            }
        }
    }
    if (found != wxNOT_FOUND && found != GetSelection()) {
        Choose(found);
    }
}
