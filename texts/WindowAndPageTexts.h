#pragma once

// What the window and the page both say: their title, the names, keys and help of the commands
// they share, the labels of the picture's fields, and the questions both ask. Each constant is
// the English text, marked for the template; a command's name carries its mnemonic after "&" and
// its keys after a tab, as a menu entry takes it, and the page takes both apart.

#include <cstdint>
#include <string>

#include "texts/Marking.h"
#include "texts/Translator.h"

namespace tessel::texts {

// The title: the program's alone, or after the firmware's path (with the unsaved mark first).
inline constexpr const char* kAppTitle = "Tessel v2.0";
inline constexpr const char* kTitleSuffix = " - Tessel v2.0";
inline constexpr const char* kUnsavedMark = "*";

// The commands, each with its help.
inline constexpr const char* kSaveCommand = N_("&Save\tCtrl+S");
inline constexpr const char* kSaveHelp = N_("Save the open firmware as a binary file.");
inline constexpr const char* kSaveAsCommand = N_("Save &As\tCtrl+Shift+S");
inline constexpr const char* kSaveAsHelp = N_("Save the open firmware as a different binary file.");
inline constexpr const char* kOpenCommand = N_("&Open\tCtrl+O");
inline constexpr const char* kOpenHelp = N_("Open an already saved firmware.");
inline constexpr const char* kLoadPngMenuCommand = N_("&Load PNG\tCtrl+L");
inline constexpr const char* kLoadPngHelp = N_("Import a PNG file to the firmware.");
inline constexpr const char* kLoadAllPngsMenuCommand = N_("Load All &PNGs\tCtrl+Shift+L");
inline constexpr const char* kLoadAllPngsHelp = N_("Import a series of PNG files to the firmware.");
inline constexpr const char* kExportPngCommand = N_("E&xport PNG...\tCtrl+E");
inline constexpr const char* kExportPngHelp = N_("Export the picture on show as a PNG file.");
inline constexpr const char* kExportAllPngsCommand = N_("Export All P&NGs...\tCtrl+Shift+E");
inline constexpr const char* kExportAllPngsHelp =
    N_("Export every picture to a folder as PNG files that Load All PNGs reads.");
inline constexpr const char* kUndoCommand = N_("&Undo\tCtrl+Z");
inline constexpr const char* kUndoHelp = N_("Take back the last change to the firmware.");
inline constexpr const char* kRedoCommand = N_("&Redo\tCtrl+Shift+Z");
inline constexpr const char* kRedoHelp = N_("Make the change taken back again.");
inline constexpr const char* kZoomInCommand = N_("Zoom &In\tCtrl++");
inline constexpr const char* kZoomInHelp = N_("Show the picture larger.");
inline constexpr const char* kZoomOutCommand = N_("Zoom &Out\tCtrl+-");
inline constexpr const char* kZoomOutHelp = N_("Show the picture smaller.");
inline constexpr const char* kActualSizeCommand = N_("&Actual Size\tCtrl+0");
inline constexpr const char* kActualSizeHelp = N_("Show the picture at its stored size.");
inline constexpr const char* kCheckerboardCommand = N_("&Checkerboard Background");
inline constexpr const char* kCheckerboardHelp =
    N_("Show a checkerboard under transparent pixels.");
inline constexpr const char* kAllFormatsCommand = N_("All Picture For&mats");
inline constexpr const char* kAllFormatsHelp =
    N_("List, show and replace the RGB565 pictures too.");

// The picture's fields, and the name a screen reader gives the picture chooser.
inline constexpr const char* kImageIdLabel = N_("Image ID:");
inline constexpr const char* kWidthLabel = N_("Width:");
inline constexpr const char* kHeightLabel = N_("Height:");
inline constexpr const char* kImageIdName = N_("Image ID");

// What the preview says while no firmware is open.
inline constexpr const char* kEmptyWindowHint =
    N_("Open a firmware with File, Open (Ctrl+O), or drop one here.");
inline constexpr const char* kNoFirmwareToLoadInto =
    N_("No firmware is open. Open a firmware before loading PNG files into it.");
inline constexpr const char* kNoFirmwareToExportFrom =
    N_("No firmware is open. Open a firmware before exporting PNG files from it.");
inline constexpr const char* kDropOneFirmwareOrPngs =
    N_("Drop either one firmware or PNG files only.");
// The folder question of Load All PNGs.
inline constexpr const char* kLoadAllPngsMessage = N_("Select a folder:");

// Before another firmware replaces one with unsaved changes, and before the window closes; the
// answers each say what they do.
inline constexpr const char* kSaveQuestion =
    N_("The firmware has not been saved since you last changed it. Would you like to save it now?");
inline constexpr const char* kSaveBeforeOpeningCaption = N_("Save before opening?");
inline constexpr const char* kSaveAnswer = N_("&Save");
inline constexpr const char* kOpenWithoutSaving = N_("Open &without Saving");
inline constexpr const char* kCancelAnswer = N_("&Cancel");
// The answer of a message that only tells.
inline constexpr const char* kOkAnswer = N_("OK");

// The answers when Load All PNGs stops at a file it cannot use.
inline constexpr const char* kSkipRefusedFiles = N_("&Skip Such Files");
inline constexpr const char* kStopLoading = N_("S&top");

// What a screen reader hears of the picture on show: "Picture 7, 40 × 30".
std::string PictureDescription(uint32_t id, uint32_t width, uint32_t height,
                               const Translator& translator);
// The same of a marked picture, `mark` its mark in words: "Picture 7, 40 × 30, changed".
std::string PictureDescription(uint32_t id, uint32_t width, uint32_t height,
                               const std::string& mark, const Translator& translator);

}  // namespace tessel::texts
