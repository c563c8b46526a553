#pragma once

#include <wx/control.h>

// GTK3's frames and paddings leave a field of the classic width too narrow for its own digits,
// so a field grows to fit the widest text it can hold.
void WidenToFit(wxControl* field, const char* widestText);
