#pragma once

#include <wx/string.h>

class WindowState;

// The window's choices as the settings file (Settings.h) keeps them from one run to the next:
// read into the state when the window opens, and written back when it closes. Only a value the
// window changed is written, so a key the user edits by hand meanwhile keeps the hand's value.
// The window's size and place are kept beside them by the toolkit's persistence (WindowPlace.h),
// the recent files by File, Open Recent.
void LoadWindowSettings(WindowState& state);
void SaveWindowSettings(const WindowState& state);

// The program that edits a picture, which the user sets by hand in the file: read when an edit
// starts; empty for the desktop's program for PNG files.
wxString EditorCommand();
// The key naming it.
inline constexpr const char* kEditorCommandKey = "Editor/Command";
