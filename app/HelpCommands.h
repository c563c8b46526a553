#pragma once

#include "app/CommandTable.h"

// The Help menu: its lines of the window's table, beside the functions they run.
CommandTable HelpMenuRows();
