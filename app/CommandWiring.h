#pragma once

#include "app/CommandContext.h"
#include "app/CommandTable.h"

class wxFrame;
class wxMenu;
class wxMenuBar;

// The menu bar as `table` lays it out, and the submenu that the recent files fill, if it has one.
struct WindowMenus {
    wxMenuBar* bar = nullptr;
    wxMenu* recent = nullptr;
};
WindowMenus BuildMenuBar(const CommandTable& table);

// Binds on `frame` each command's rules, which the toolkit's state updates ask (before a menu
// opens, before a key runs, when idle), and the keys it has beside the one its label names. While
// a run goes on no command can be chosen. `context` must live as long as `frame`.
void WireCommands(wxFrame& frame, const CommandTable& table, const CommandContext& context);

// Runs the command of `table` that `id` chooses, as its menu item, its keys and its handler do:
// the one way a command runs. A command that arrives while a run goes on is dropped, since
// whatever it would do could neither wait for the run nor run beside it. False when no command
// answers `id`.
bool RunCommand(const CommandTable& table, CommandContext& context, int id);
