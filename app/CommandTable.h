#pragma once

#include <functional>
#include <vector>

#include "app/CommandContext.h"

// Command and control identifiers: plain integers, not the toolkit's stock identifiers.
enum {
    ID_SAVE = 0,
    ID_SAVE_AS = 1,
    ID_OPEN = 2,
    ID_LOAD_PNG = 3,
    ID_LOAD_ALL_PNGS = 4,
    ID_QUIT = 5,
    ID_ABOUT = 6,
    ID_IMAGE_CHOICE = 7,
    ID_WIDTH = 8,
    ID_HEIGHT = 9,
    ID_EXPORT_PNG = 10,
    ID_EXPORT_ALL_PNGS = 11,
    ID_ZOOM_IN = 12,
    ID_ZOOM_OUT = 13,
    ID_ACTUAL_SIZE = 14,
    ID_REVERT_PICTURE = 15,
    ID_ZOOM_TO_FIT = 16,
    ID_CHECKERBOARD = 17,
    ID_SHOW_BROWSER = 18,
    ID_BROWSER = 19,
    ID_ALL_FORMATS = 20,
    ID_NO_RECENT_FILES = 21,
    ID_COMPARE_WITH = 22,
    ID_STOP_COMPARING = 23,
    ID_DIFFERING_ONLY = 24,
    ID_EXPORT_CHANGED_PNGS = 25,
    ID_LOAD_PNG_TO_FIT = 26,
    ID_LOAD_ALL_MADE_FOR = 27,
    ID_SHOW_COMPARED = 28,
    ID_EDIT_EXTERNALLY = 30,
    ID_EXPORT_THEME = 31,
    ID_APPLY_THEME = 32,
    ID_EXPORT_SHEET = 33,
    ID_LOAD_SHEET = 34,
    // The colour conversion modes and the fit ways, each a radio item, in the core's order.
    ID_DITHER_FIRST = 40,
    ID_FIT_WAY_FIRST = 50,
};

// A rule about a command, asked with the identifier it was chosen by.
using CommandRule = std::function<bool(const CommandContext& context, int id)>;
using CommandRun = std::function<void(CommandContext& context, int id)>;

// A key that runs a command beside the one its label names: flags of wxAcceleratorEntry and the
// key code.
struct SecondKey {
    int flags;
    int keyCode;
};

// One command of the window: how its menu item reads, when it can be chosen, what its check mark
// shows, and what it does.
struct WindowCommand {
    int id = 0;
    // The last of the identifiers it answers, for one that stands for several items (the entries
    // of Open Recent); 0 for `id` alone.
    int lastId = 0;
    // With its mnemonic, and its shortcut after a tab.
    const char* label = "";
    const char* help = "";
    enum class Kind { kNormal, kCheck, kRadio } kind = Kind::kNormal;
    std::vector<SecondKey> secondKeys;
    // Whether it can be chosen; none: always. Nothing can while a run over many files is going
    // on: the window's close button is the way out of it.
    CommandRule enabled;
    // What its check mark shows, for a check or radio item.
    CommandRule checked;
    CommandRun run;
};

// One line of the table: a menu of the bar begins, a command, a separator, a submenu begins (the
// lines up to its end fill it), a submenu ends, or the submenu the recent files fill, which is
// itself a command over their identifiers.
struct MenuLine {
    enum class Kind { kMenu, kCommand, kSeparator, kSubmenu, kEndSubmenu, kRecentFiles } kind;
    const char* label = "";
    const char* help = "";
    WindowCommand command;
};
using CommandTable = std::vector<MenuLine>;

// The window's menus as they read, top to bottom, and every command in them.
const CommandTable& WindowCommands();
