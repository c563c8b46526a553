#pragma once

#include <wx/string.h>

class wxTopLevelWindow;

// Where the window keeps what it remembers between runs (the View choices, the recent files, the
// window's place), and how it is written.

// $XDG_CONFIG_HOME/tessel/tessel.conf, or ~/.config/tessel/tessel.conf when that is unset or not
// an absolute path, as the XDG base directory rules say.
wxString SettingsFilePath();

// Makes the settings file at SettingsFilePath() the application's wxConfig. Its folder is made
// when it is missing; a folder that cannot be made is reported on standard error and the window
// runs on with what it remembers only in memory.
void UseSettingsFile();

// Writes the settings out, once, while the application is still whole: only the entries the
// program changed since the file was read, into the file as it stands now, so that a key edited
// by hand meanwhile keeps the hand's value. A write that fails is reported on standard error and
// nothing else: a dialog during shutdown would find the application half torn down.
void SaveSettings();

// Keeps `window`'s size and place on the screen, and whether it was maximized, in the settings
// file through the toolkit's own persistence: restored now (where some screen still shows the
// place), saved as the window goes. Call it once the window's smallest size is known.
void KeepWindowPlace(wxTopLevelWindow& window);
