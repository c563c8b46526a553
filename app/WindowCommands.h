#pragma once

#include "app/CommandTable.h"

// The window's menus as they read, top to bottom, and every command in them: the lines that each
// file of commands writes beside its functions, put in menu order.
const CommandTable& WindowCommands();
