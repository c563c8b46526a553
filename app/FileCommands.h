#pragma once

#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "app/CommandContext.h"
#include "app/FirmwareDocument.h"
#include "pixels/FitToSize.h"
#include "png/FilesRun.h"
#include "png/PictureFolder.h"

// The File menu: each command as its menu item runs it, and the steps the window's start, a drop
// and the other menus share with them. Each is defined in the file of its topic: opening and
// comparing, saving and closing, loading, exporting, carrying a theme, theme files and sheets.

// The commands.
void OpenCommand(CommandContext& context);
// File, Open Recent's entry `index`, counted from 0.
void OpenRecentCommand(CommandContext& context, size_t index);
void CompareWithCommand(CommandContext& context);
void StopComparingCommand(CommandContext& context);
void SaveCommand(CommandContext& context);
void SaveAsCommand(CommandContext& context);
void LoadPngCommand(CommandContext& context);
void LoadAllPngsCommand(CommandContext& context);
void LoadPngToFitCommand(CommandContext& context);
void LoadAllPngsMadeForCommand(CommandContext& context);
void ExportPngCommand(CommandContext& context);
void ExportAllPngsCommand(CommandContext& context);
void ExportChangedPngsCommand(CommandContext& context);
void ExportThemeCommand(CommandContext& context);
void ApplyThemeCommand(CommandContext& context);
void ExportSheetCommand(CommandContext& context);
void LoadSheetCommand(CommandContext& context);
void QuitCommand(CommandContext& context);

// Opening and saving.
// Open once a path is known: what a firmware named on the command line or dropped gets.
void OpenFirmware(CommandContext& context, const wxString& path);
// Before another firmware replaces the held one: asks about unsaved changes and saves them if
// the user wants; false when the user cancelled or the save failed.
bool ReadyToOpenAnother(CommandContext& context);
// Saves to the document's path; false after a failure it has shown, with the file on disk
// untouched. A file marked read-only is not replaced: Save As is offered instead.
bool SaveFirmware(CommandContext& context);
// Whether the window may close now, asked as the close button asks: during a run the close waits
// for its end; unsaved changes are asked about, and saved if the user wants.
bool ReadyToClose(CommandContext& context, bool canRefuse);

// Loading.
// The name of a step of the history that replaced `replaced` pictures by `command`: "Load All
// PNGs (12 pictures)".
wxString RunStepName(const wxString& command, size_t replaced);
// Load PNG once the file is known: into the picture on show; with `fit`, a PNG of another size
// is scaled that way.
void LoadPngIntoPictureOnShow(CommandContext& context, const wxString& path,
                              std::optional<tessel::FitWay> fit = std::nullopt);
// Load All PNGs once the files are known: each into the picture its name addresses, names
// without an ID passed over, stopping at the first file refused, when the user may go on past
// such files. One run, from the first file to the last question.
void LoadPngRun(CommandContext& context, const std::vector<tessel::PicturePng>& files);
// Load All PNGs' folder question, once a firmware is held: the folder's pic<ID>.png files in
// name order; none when cancelled, or when the folder holds none or cannot be listed, which is
// said.
std::vector<tessel::PicturePng> AskForPngFolder(CommandContext& context);
// Whether the files passed over before a run went on were listed to the user already.
enum class SkippedBefore { kNotListed, kListed };
// The rest of `run`, `files`, passing over every file it cannot use; `skipped` are those passed
// over already, and `edit` holds the `loadedBefore` pictures loaded before. The whole run is then
// one step of the history, named `command` with the count of pictures loaded. Says what was
// skipped, in a closing message unless the user has seen every file of it listed; a file of a
// theme made for another firmware, `madeFor`, may have had no place.
void LoadPngRunPastRefusals(CommandContext& context, RunGuard::Run& run,
                            const std::vector<tessel::PicturePng>& files,
                            std::vector<tessel::FileOutcome> skipped, PictureEdit edit,
                            size_t loadedBefore, const wxString& command,
                            const wxString& madeFor = wxString(),
                            SkippedBefore listed = SkippedBefore::kNotListed);
// The files a run passed over, or would, a line each with its reason; a file of a theme made
// for the firmware `original` may have had no place in `target`.
wxString SkippedFilesList(const std::vector<tessel::FileOutcome>& files, const wxString& original,
                          const wxString& target);
// After an import into a picture that keeps no alpha from a PNG that had some.
void ReportAlphaIgnored(CommandContext& context, const tessel::Imported& imported,
                        const wxString& path, uint32_t id);

// Files dropped on the window: PNG files (known by their signature) are loaded into the
// firmware, one into the picture on show, several as a run; one other file is opened. A drop
// during a run is refused.
void DropFiles(CommandContext& context, const wxArrayString& paths);
