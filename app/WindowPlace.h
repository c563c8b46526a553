#pragma once

class wxTopLevelWindow;

// Keeps `window`'s size and place on the screen, and whether it was maximized, in the settings
// file through the toolkit's own persistence: restored now (where some screen still shows the
// place), saved as the window goes. Call it once the window's smallest size is known.
void KeepWindowPlace(wxTopLevelWindow& window);
