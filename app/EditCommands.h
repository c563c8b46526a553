#pragma once

#include "app/CommandContext.h"
#include "app/CommandTable.h"

// The Edit menu: every change to the firmware taken back and made again, the picture on show put
// back as last opened or saved or handed to another program, and how loads convert and fit.

// Its lines of the window's table, in menu order, beside the functions they run.
CommandTable EditMenuRows();

// What would end the external edit.
enum class EditEnding { kClosing, kOpeningAnother, kEditingAnother };
// Before the external edit ends: while its program still runs, the user is asked, since the
// program's later saves would not come back; false when the user keeps the edit.
bool ReadyToEndExternalEdit(CommandContext& context, EditEnding ending);
