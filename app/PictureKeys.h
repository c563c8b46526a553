#pragma once

#include <cstddef>
#include <optional>

#include <wx/event.h>
#include <wx/longlong.h>
#include <wx/string.h>

class wxKeyEvent;
class wxWindow;

// The keys that choose a picture, the same in the Image ID box and the browser.

// The row that key `keyCode` moves to from `row`, in a list of `count` rows whose page is `page`
// rows: Up, Down, Page Up, Page Down, Home and End; nothing for any other key.
std::optional<size_t> RowForKey(int keyCode, size_t row, size_t count, size_t page);

// The digits of an ID being typed: a pause of over a second starts a new ID.
class TypedId {
public:
    // The ID typed so far, `event`'s digit last; empty when the key is no digit.
    wxString Add(const wxKeyEvent& event);

private:
    wxString m_typed;
    wxLongLong m_lastTyped = 0;
};

// Raised by a control that takes typed IDs when the digits typed begin no listed ID; its string
// is the digits. It travels up to the window like a command.
wxDECLARE_EVENT(EVT_NO_PICTURE_TYPED, wxCommandEvent);
void TellNoPictureTyped(wxWindow& control, const wxString& digits);
