#pragma once

#include <wx/string.h>

// The system's reason why `path` cannot be read from its start to its end as a file ("No such
// file or directory", "Is a directory"), for the detail of a message that says it cannot be
// opened. Empty when the system sees no reason: the file has become readable since.
wxString UnreadableReason(const wxString& path);
