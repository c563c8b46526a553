#include "app/PictureKeys.h"

#include <algorithm>

#include <wx/event.h>
#include <wx/time.h>
#include <wx/window.h>

namespace {

constexpr long kTypingPauseMs = 1000;

}  // namespace

std::optional<size_t> RowForKey(int keyCode, size_t row, size_t count, size_t page) {
    if (count == 0) {
        return std::nullopt;
    }
    const size_t last = count - 1;
    switch (keyCode) {
        case WXK_UP:
        case WXK_NUMPAD_UP:
            // Zero is tested first because subtracting from an unsigned 0 would wrap round. A row
            // past the end is pulled back: row 9 of 5 goes to row 4.
            return row == 0 ? 0 : std::min(row - 1, last);
        case WXK_DOWN:
        case WXK_NUMPAD_DOWN:
            return std::min(row + 1, last);
        case WXK_PAGEUP:
        case WXK_NUMPAD_PAGEUP:
            return row > page ? std::min(row - page, last) : 0;
        case WXK_PAGEDOWN:
        case WXK_NUMPAD_PAGEDOWN:
            return std::min(row + page, last);
        case WXK_HOME:
        case WXK_NUMPAD_HOME:
            return 0;
        case WXK_END:
        case WXK_NUMPAD_END:
            return last;
        default:
            return std::nullopt;
    }
}

wxString TypedId::Add(const wxKeyEvent& event) {
    const int key = static_cast<int>(event.GetUnicodeKey());
    if (key < '0' || key > '9' || event.HasAnyModifiers()) {
        return wxString();
    }
    const wxLongLong now = wxGetLocalTimeMillis();
    // A pause of more than a second starts a new number: 1 and 2 typed quickly give "12", and a 3
    // two seconds later gives "3".
    if (now - m_lastTyped > kTypingPauseMs) {
        m_typed.clear();
    }
    m_lastTyped = now;
    m_typed += static_cast<wxChar>(key);
    return m_typed;
}

wxDEFINE_EVENT(EVT_NO_PICTURE_TYPED, wxCommandEvent);

void TellNoPictureTyped(wxWindow& control, const wxString& digits) {
    wxCommandEvent event(EVT_NO_PICTURE_TYPED, control.GetId());
    event.SetEventObject(&control);
    event.SetString(digits);
    control.ProcessWindowEvent(event);
}
