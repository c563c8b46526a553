#pragma once

#include "app/CommandContext.h"
#include "app/CommandTable.h"

class wxFrame;
class wxMenu;
class wxMenuBar;

// The menu bar as `table` lays it out, and the two menus that others fill: Edit, whose Undo and
// Redo the history names, and Open Recent, which the recent files fill.
struct WindowMenus {
    wxMenuBar* bar = nullptr;
    wxMenu* edit = nullptr;
    wxMenu* recent = nullptr;
};
WindowMenus BuildMenuBar(const CommandTable& table);

// Binds on `frame` each command of `table`: its menu item and keys run its function with
// `context`, and the toolkit's state updates (before a menu opens, before a key runs, when idle)
// ask its rules. `context` must live as long as `frame`.
void WireCommands(wxFrame& frame, const CommandTable& table, CommandContext& context);
