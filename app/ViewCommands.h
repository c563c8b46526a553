#pragma once

#include "app/CommandContext.h"

// The View menu: the zoom of the picture on show, its background, the picture browser, the
// formats listed, which pictures are listed and the compared picture. Each choice is remembered
// for the next start; the check marks show the window's state, never the other way round.

void ZoomInCommand(CommandContext& context);
void ZoomOutCommand(CommandContext& context);
void ActualSizeCommand(CommandContext& context);
void ZoomToFitCommand(CommandContext& context);
void CheckerboardCommand(CommandContext& context);
void ShowBrowserCommand(CommandContext& context);
void AllFormatsCommand(CommandContext& context);
void DifferingOnlyCommand(CommandContext& context);
void ShowComparedCommand(CommandContext& context);
