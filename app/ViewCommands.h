#pragma once

#include "app/CommandTable.h"

// The View menu: the zoom of the picture on show, its background, the picture browser, the
// formats listed, which pictures are listed and the compared picture. Each choice is remembered
// for the next start; the check marks show the window's state, never the other way round.

// Its lines of the window's table, in menu order, beside the functions they run.
CommandTable ViewMenuRows();
