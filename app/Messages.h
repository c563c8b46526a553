#pragma once

#include <wx/string.h>
#include <wx/translation.h>

#include <cstdint>

#include <tl/expected.hpp>

#include "base/Error.h"
#include "texts/SharedTexts.h"
#include "texts/WindowAndPageTexts.h"

// The window's own texts, shared by its commands and checked word for word by the GUI tests.
// Each is the English text, marked for the template; it is translated where it is shown. The
// sentences the window shares with other front ends, the words for the core's errors among them,
// are the shared table's (texts/), said here in the window's language.

namespace texts {

inline constexpr const char* kAppTitle = tessel::texts::kAppTitle;
inline constexpr const char* kTitleSuffix = tessel::texts::kTitleSuffix;
inline constexpr const char* kUnsavedMark = tessel::texts::kUnsavedMark;

inline constexpr const char* kOopsCaption = tessel::texts::kOopsCaption;
inline constexpr const char* kCouldntSave = tessel::texts::kCouldntSaveFirmware;
// Beside the refusal of a save onto a file marked read-only, with Save As offered.
inline constexpr const char* kReadOnlyDetail = wxTRANSLATE(
    "Nothing was written. Save As can write a copy of the firmware under another name.");
inline constexpr const char* kSaveAsAnswer = wxTRANSLATE("Save &As...");
inline constexpr const char* kNoFirmwareToLoadInto = tessel::texts::kNoFirmwareToLoadInto;
inline constexpr const char* kNoFirmwareToExportFrom = tessel::texts::kNoFirmwareToExportFrom;
inline constexpr const char* kDropOneFirmwareOrPngs = tessel::texts::kDropOneFirmwareOrPngs;
inline constexpr const char* kCouldntFindPngs = tessel::texts::kCouldntFindPngs;

inline constexpr const char* kSaveQuestion = tessel::texts::kSaveQuestion;
inline constexpr const char* kSaveBeforeExitCaption = wxTRANSLATE("Save before exit?");
inline constexpr const char* kSaveBeforeOpeningCaption = tessel::texts::kSaveBeforeOpeningCaption;
// The question's answers, each saying what it does; Yes saves, No goes on without saving.
inline constexpr const char* kSaveAnswer = tessel::texts::kSaveAnswer;
inline constexpr const char* kCloseWithoutSaving = wxTRANSLATE("Close &without Saving");
inline constexpr const char* kOpenWithoutSaving = tessel::texts::kOpenWithoutSaving;
inline constexpr const char* kCancelAnswer = tessel::texts::kCancelAnswer;

inline constexpr const char* kAboutCaption = wxTRANSLATE("About Tessel2");
inline constexpr const char* kAboutVersionLine = wxTRANSLATE("Tessel Version 2.0\n");
inline constexpr const char* kAboutMakerLine = wxTRANSLATE("Made by the Tessel developers.\n");
inline constexpr const char* kAboutDescription = wxTRANSLATE(
    "\nTessel is a utility designed to allow users to import PNG files into the iPod firmware.");

// The steps of the history, as Edit, Undo and Redo name them.
inline constexpr const char* kLoadPngCommand = wxTRANSLATE("Load PNG");
inline constexpr const char* kLoadPngToFitStep = wxTRANSLATE("Load PNG to Fit");
// The answers when Load All PNGs stops at a file it cannot use.
inline constexpr const char* kSkipRefusedFiles = tessel::texts::kSkipRefusedFiles;
inline constexpr const char* kStopLoading = tessel::texts::kStopLoading;
// Named in the detail of a PNG of the wrong size, as the command that would scale it.
inline constexpr const char* kLoadPngToFitCommand = wxTRANSLATE("File, Load PNG to Fit...");
inline constexpr const char* kLoadAllPngsCommand = wxTRANSLATE("Load All PNGs");
inline constexpr const char* kRevertPictureCommand = wxTRANSLATE("Revert Picture");
inline constexpr const char* kEditExternallyCommand = wxTRANSLATE("Edit in External Editor");
// The title of Export All PNGs' progress.
inline constexpr const char* kExportAllPngsTitle = wxTRANSLATE("Export All PNGs");
inline constexpr const char* kExportChangedPngsTitle = wxTRANSLATE("Export Changed PNGs");

// Edit, Edit in External Editor when the picture cannot be handed over.
inline constexpr const char* kCouldntStartEditor =
    wxTRANSLATE("Could not start the external editor.");
inline constexpr const char* kCouldntMakeEditFolder =
    wxTRANSLATE("Could not make a folder for the external editor's picture.");
inline constexpr const char* kCouldntWatchEdit =
    wxTRANSLATE("Could not watch the external editor's picture for saves.");
// Before an edit ends while the external editor still runs: what ends it, and each answer saying
// what it does.
inline constexpr const char* kEndEditCaption = wxTRANSLATE("End the edit?");
inline constexpr const char* kEditorOpenAtClose =
    wxTRANSLATE("Picture %u is still open in the external editor. Close Tessel anyway?");
inline constexpr const char* kEditorOpenAtOpen =
    wxTRANSLATE("Picture %u is still open in the external editor. Open another firmware anyway?");
inline constexpr const char* kEditorOpenAtEdit =
    wxTRANSLATE("Picture %u is still open in the external editor. Start another edit anyway?");
inline constexpr const char* kCloseAnyway = wxTRANSLATE("Close &Anyway");
inline constexpr const char* kOpenAnyway = wxTRANSLATE("Open &Anyway");
inline constexpr const char* kEditAnyway = wxTRANSLATE("Edit &Anyway");
inline constexpr const char* kEditorKeepsPicture = wxTRANSLATE(
    "Its saves from now on will not come back to Tessel. The picture stays where the "
    "editor has it until the editor ends.");

// A firmware whose partitions reach past the end of its file, naming it; the detail begins with
// the likely cause. The status bar says what was opened and what it lacks.
inline constexpr const char* kShorterThanPartitions =
    wxTRANSLATE("%s is shorter than its partitions!");
inline constexpr const char* kLikelyTruncated =
    wxTRANSLATE("The file is likely truncated, as by a download or a copy cut short.");
// TRANSLATORS: The file's name, then how many pictures it lists.
inline constexpr const char* kOpenedShorterThanPartitions =
    wxTRANSLATE("Opened %s, %s; the file is shorter than its partitions (likely truncated)");

// What the preview says while no firmware is open.
inline constexpr const char* kEmptyWindowHint = tessel::texts::kEmptyWindowHint;

// What the preview says while View, Differing Pictures Only lists nothing: while comparing, naming
// the compared file; else since the last open or save.
inline constexpr const char* kNoPictureDiffers = wxTRANSLATE("No picture differs from %s.");
inline constexpr const char* kNoPictureChanged =
    wxTRANSLATE("No picture has changed since the firmware was last opened or saved.");

// The only entry of File, Open Recent while it has none.
inline constexpr const char* kNoRecentFiles = wxTRANSLATE("(No recent files)");

// File questions: message, default file name and wildcard of each.
inline constexpr const char* kOpenFirmwareMessage = wxTRANSLATE("Open a firmware:");
inline constexpr const char* kOpenFirmwareDefaultName = "firmware";
inline constexpr const char* kSaveFirmwareMessage = wxTRANSLATE("Save firmware as:");
inline constexpr const char* kSaveFirmwareDefaultName = "firmware.bin";
// Every file, also one without a dot in its name: on GTK the pattern *.* would hide it.
inline constexpr const char* kAnyFileWildcard = wxTRANSLATE("Any file (*.*)|*");
inline constexpr const char* kLoadPngMessage = wxTRANSLATE("Open a PNG:");
inline constexpr const char* kLoadPngDefaultName = "PNG";
// A PNG under an upper-case name is still one, and one under any name loads.
inline constexpr const char* kPngWildcard =
    wxTRANSLATE("PNG file (*.png)|*.png;*.PNG|All files (*)|*");

// The file question of File, Compare With.
inline constexpr const char* kCompareWithMessage = wxTRANSLATE("Compare with a firmware:");

// The folder question of File, Load All PNGs.
inline constexpr const char* kLoadAllPngsMessage = tessel::texts::kLoadAllPngsMessage;

// File, Load All PNGs Made for Another Firmware: after the folder, the firmware its PNGs were
// made for; then what the match found, before anything changes.
inline constexpr const char* kLoadAllMadeForCommand =
    wxTRANSLATE("Load All PNGs Made for Another Firmware");
inline constexpr const char* kMadeForMessage =
    wxTRANSLATE("Select the firmware the PNGs were made for:");
inline constexpr const char* kLoadPlacedFiles = wxTRANSLATE("&Load");
inline constexpr const char* kCancelLoading = wxTRANSLATE("&Cancel");

// File, Export Theme..., Apply Theme..., Export Sheet... and Load Sheet...: the names of their
// steps and progress, their questions, and what they say beside a refusal.
inline constexpr const char* kExportThemeCommand = wxTRANSLATE("Export Theme");
inline constexpr const char* kApplyThemeCommand = wxTRANSLATE("Apply Theme");
inline constexpr const char* kExportSheetCommand = wxTRANSLATE("Export Sheet");
inline constexpr const char* kLoadSheetCommand = wxTRANSLATE("Load Sheet");
inline constexpr const char* kExportThemeMessage = wxTRANSLATE("Export the theme as:");
inline constexpr const char* kThemeDefaultName = "theme.zip";
// A theme file under an upper-case name is still one, and one under any name is tried.
inline constexpr const char* kThemeWildcard =
    wxTRANSLATE("Theme file (*.zip)|*.zip;*.ZIP|All files (*)|*");
inline constexpr const char* kApplyThemeMessage = wxTRANSLATE("Open a theme file:");
inline constexpr const char* kExportSheetMessage = wxTRANSLATE("Export the sheet as:");
inline constexpr const char* kSheetDefaultName = "sheet.png";
inline constexpr const char* kLoadSheetMessage = wxTRANSLATE("Open a sheet:");
inline constexpr const char* kNothingChanged = wxTRANSLATE("Nothing was changed.");
// Before Export Sheet writes its layout over a file that the sheet's own question did not ask
// about.
inline constexpr const char* kReplaceLayoutQuestion = wxTRANSLATE("Replace %s?");
inline constexpr const char* kReplaceLayoutDetail = wxTRANSLATE(
    "A sheet's layout is written beside it, under the sheet's name with .json; Load Sheet reads "
    "it from there.");

// The compared pane, when the compared firmware has no picture of the ID on show.
inline constexpr const char* kComparedHasNoPicture =
    wxTRANSLATE("The compared firmware has no picture %u.");

// The questions of File, Export PNG and File, Export All PNGs.
inline constexpr const char* kExportPngMessage = wxTRANSLATE("Export the picture as:");
inline constexpr const char* kExportAllPngsMessage = wxTRANSLATE("Select a folder to export to:");
inline constexpr const char* kExportChangedPngsMessage =
    wxTRANSLATE("Select a folder to export the marked pictures to:");
// Before Export All PNGs or Export Changed PNGs writes over files of the folder: how many, in
// which folder; the detail says what happens to them, and lists them.
inline constexpr const char* kReplaceFilesQuestion = wxTRANSLATE("Replace %s in %s?");
inline constexpr const char* kReplaceFilesDetail = wxTRANSLATE(
    "Each file is replaced by the picture it names; a file naming a picture in another spelling "
    "(such as pic00102.png for picture 102) is removed, so that the folder holds each picture "
    "once.");
inline constexpr const char* kReplaceAnswer = wxTRANSLATE("&Replace");

}  // namespace texts

// A failure the window shows: its message, and beside it the system's reason, if any.
struct WindowFailure {
    wxString message;
    wxString reason;
};
using WindowResult = tl::expected<void, WindowFailure>;

// The core's errors in the window's words: the message, and what may be said beside it (the
// system's reason, the two sizes of a PNG of the wrong size).
// A theme's file that has no place names the firmware the theme was made for (`original`) or the
// one it was to go to (`target`).
wxString MessageOf(const tessel::Error& error, const wxString& original = wxString(),
                   const wxString& target = wxString());
wxString DetailOf(const tessel::Error& error);
WindowFailure FailureOf(const tessel::Error& error);
// A firmware that could not be opened or was refused: as MessageOf, but an allocation failure is
// said in the words of the standard allocation-failure exception.
wxString FirmwareRefusal(const tessel::Error& error);
// The message naming its file or folder by its path, also where the window would not name one
// just chosen: a folder that an export cannot list is no folder without PNGs to load.
wxString MessageByPath(const tessel::Error& error);
// A save refused because the firmware `path` is marked read-only.
wxString ReadOnlyRefusal(const wxString& path);
// The two sizes of a PNG refused as not the right size, and `fitCommand`, when given, as the
// command that would scale it.
wxString SizesDiffer(const tessel::SizeMismatch& sizes, const wxString& fitCommand = wxString());
// Said once for an import that succeeded into a picture without alpha.
wxString AlphaNotStored(const wxString& fileName, uint32_t id);
