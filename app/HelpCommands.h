#pragma once

#include "app/CommandContext.h"

// The Help menu.

void AboutCommand(CommandContext& context);
