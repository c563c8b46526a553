#pragma once

#include "app/CommandContext.h"

// The Edit menu: every change to the firmware taken back and made again, the picture on show put
// back as last opened or saved or handed to another program, and how loads convert and fit.

void UndoCommand(CommandContext& context);
void RedoCommand(CommandContext& context);
void RevertPictureCommand(CommandContext& context);
void EditExternallyCommand(CommandContext& context);
// What would end the external edit.
enum class EditEnding { kClosing, kOpeningAnother, kEditingAnother };
// Before the external edit ends: while its program still runs, the user is asked, since the
// program's later saves would not come back; false when the user keeps the edit.
bool ReadyToEndExternalEdit(CommandContext& context, EditEnding ending);
// Edit, Colour Conversion's mode `index` and Fit Way's way `index`, in the core's order.
void ChooseDitherCommand(CommandContext& context, size_t index);
void ChooseFitWayCommand(CommandContext& context, size_t index);
