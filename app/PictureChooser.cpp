#include "PictureChooser.h"

#include <algorithm>

#include <wx/dc.h>
#include <wx/settings.h>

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
const char kChangedMark[] = "\u25CF";  // a filled circle

wxString IdText(uint32_t id) {
    return wxString::Format("%u", id);
}

}  // namespace

PictureChooser::PictureChooser(wxWindow* parent, wxWindowID id, const FirmwareDocument& document)
    : wxOwnerDrawnComboBox(parent, id, "Image ID", wxDefaultPosition, kChooserSize, 0, nullptr,
                           wxCB_READONLY, wxDefaultValidator, "comboBox"),
      m_document(document) {
    Enable(false);
    WidenToFit(this, kWidestId);
    Bind(wxEVT_KEY_DOWN, &PictureChooser::OnKeyDown, this);
    Bind(wxEVT_CHAR, &PictureChooser::OnChar, this);
}

void PictureChooser::List(const std::vector<uint32_t>& ids) {
    Clear();
    m_ids = ids;
    Enable(true);
    wxArrayString texts;
    texts.reserve(ids.size());
    for (const uint32_t id : ids) {
        texts.push_back(IdText(id));
    }
    Append(texts);
    if (!ids.empty()) {
        SetSelection(0);
    }
}

uint32_t PictureChooser::ChosenId() const {
    unsigned long parsed = 0;
    GetValue().ToULong(&parsed, kDecimal);
    return static_cast<uint32_t>(parsed);
}

void PictureChooser::OnDrawItem(wxDC& dc, const wxRect& rect, int item, int flags) const {
    if (item < 0 || static_cast<size_t>(item) >= m_ids.size()) {
        return;
    }
    const uint32_t id = m_ids[static_cast<size_t>(item)];
    const wxString idText = IdText(id);
    const int textY = rect.y + (rect.height - dc.GetCharHeight()) / 2;
    if (flags & wxODCB_PAINTING_CONTROL) {
        // The box itself shows the ID alone, as a plain read-only box would.
        dc.DrawText(idText, rect.x + kTextMargin, textY);
        return;
    }
    wxString details;
    if (const tessel::ImageRecord* record = m_document.Picture(id)) {
        details = wxString::Format(L"%u \u00D7 %u", record->width, record->height);
    }
    if (m_document.PictureChanged(id)) {
        details += wxString(" ") + wxString::FromUTF8(kChangedMark);
    }
    dc.DrawText(idText, rect.x + kTextMargin, textY);
    const wxColour normal = dc.GetTextForeground();
    if (!(flags & wxODCB_PAINTING_SELECTED)) {
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    }
    const int detailsX = rect.x + rect.width - dc.GetTextExtent(details).GetWidth() - kTextMargin;
    dc.DrawText(details, std::max(detailsX, rect.x + rect.width / 2), textY);
    dc.SetTextForeground(normal);
}

wxCoord PictureChooser::OnMeasureItem(size_t) const {
    return GetCharHeight() + 2 * kTextMargin;
}

// Every entry is as wide as the widest ID and size can be: measuring each of thousands of
// entries would make the list slow to open.
wxCoord PictureChooser::OnMeasureItemWidth(size_t) const {
    return GetTextExtent(wxString(kWidestId) + L"  1024 \u00D7 1024 \u25CF").GetWidth() +
           4 * kTextMargin;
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
    if (key < '0' || key > '9' || GetCount() == 0) {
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
    int found = FindString(m_typed, true);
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

void PictureChooser::Choose(int item) {
    SetSelection(item);
    wxCommandEvent selection(wxEVT_COMBOBOX, GetId());
    selection.SetEventObject(this);
    selection.SetInt(item);
    selection.SetString(GetString(static_cast<unsigned>(item)));
    ProcessWindowEvent(selection);
}
