#pragma once

#include <tl/expected.hpp>

#include <wx/string.h>

#include "app/Messages.h"

// The folder an external edit keeps its picture in: made under the temporary folder for the
// user alone, and removed once nothing can want it. A folder whose edit has ended while its
// program may still have the picture open is left behind with a note of that program, and a
// later start of the window removes it once the program has gone.

// A new, empty folder only the user can enter.
tl::expected<wxString, WindowFailure> MakeEditFolder();
// Removes `folder` and whatever the editor left in it (its backups, its half-written copies):
// the folder was ours alone.
void RemoveEditFolder(const wxString& folder);
// Leaves `folder` to the program `pid` (0 when the program is the desktop's, which cannot be
// followed), for a later start to remove once that program has ended.
void LeaveEditFolder(const wxString& folder, long pid);
// Removes the folders left behind by earlier edits whose programs have ended. A folder that was
// not left behind may be the edit of a window running now, and stays.
void RemoveEditFoldersLeftBehind();
