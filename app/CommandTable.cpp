// Every command of the window, in the order its menus show them. Adding a command is adding a
// line here, its function in its menu's file, and its test.

#include "app/CommandTable.h"

#include <wx/accel.h>
#include <wx/defs.h>
#include <wx/translation.h>

#include "app/EditCommands.h"
#include "app/FileCommands.h"
#include "app/FirmwareDocument.h"
#include "app/HelpCommands.h"
#include "app/PictureList.h"
#include "app/PreviewPane.h"
#include "app/ViewCommands.h"
#include "app/WindowSettings.h"
#include "pixels/DitherMode.h"
#include "pixels/FitToSize.h"

namespace {

using Kind = WindowCommand::Kind;

// A command whose function needs no identifier.
CommandRun Runs(void (*run)(CommandContext&)) {
    return [run](CommandContext& context, int) { run(context); };
}

bool FirmwareHeld(const CommandContext& context, int) {
    return context.document.HasFirmware();
}

bool PictureOnShow(const CommandContext& context, int) {
    return context.pictures.PictureOnShow() != nullptr;
}

MenuLine Menu(const char* title) {
    return {MenuLine::Kind::kMenu, title, "", {}};
}

MenuLine Command(WindowCommand command) {
    return {MenuLine::Kind::kCommand, "", "", std::move(command)};
}

MenuLine Separator() {
    return {MenuLine::Kind::kSeparator, "", "", {}};
}

MenuLine Submenu(const char* label, const char* help) {
    return {MenuLine::Kind::kSubmenu, label, help, {}};
}

MenuLine EndSubmenu() {
    return {MenuLine::Kind::kEndSubmenu, "", "", {}};
}

struct Label {
    const char* text;
    const char* help;
};

// In the core's order of the modes and of the ways.
constexpr Label kDitherLabels[tessel::kDitherModeCount] = {
    {wxTRANSLATE("&Classic"), wxTRANSLATE("Narrow colours as every load always has: the default.")},
    {wxTRANSLATE("&Ordered"),
     wxTRANSLATE("A pattern centred on the stored steps: stored colours and the tone are kept.")},
    {wxTRANSLATE("&Diffusion"),
     wxTRANSLATE("Spread each pixel's error to its neighbours, for photographs.")},
    {wxTRANSLATE("&Nearest"),
     wxTRANSLATE("Each channel to its nearest stored step, for flat artwork.")},
};
constexpr Label kFitWayLabels[tessel::kFitWayCount] = {
    {wxTRANSLATE("&Stretch"), wxTRANSLATE("Scale each side to the picture's.")},
    {wxTRANSLATE("C&ontain"), wxTRANSLATE("Scale the whole PNG in, centred on transparent borders.")},
    {wxTRANSLATE("Co&ver"),
     wxTRANSLATE("Scale the PNG to fill the picture, cropping what stands over.")},
};

CommandTable MakeTable() {
    CommandTable table;
    const auto add = [&table](MenuLine line) { table.push_back(std::move(line)); };

    add(Menu(wxTRANSLATE("&File")));
    add(Command({ID_SAVE, 0, wxTRANSLATE("&Save\tCtrl+S"),
                 wxTRANSLATE("Save the open firmware as a binary file."), Kind::kNormal, {}, {}, {},
                 Runs(SaveCommand)}));
    add(Command({ID_SAVE_AS, 0, wxTRANSLATE("Save &As\tCtrl+Shift+S"),
                 wxTRANSLATE("Save the open firmware as a different binary file."), Kind::kNormal,
                 {}, {}, {}, Runs(SaveAsCommand)}));
    add(Command({ID_OPEN, 0, wxTRANSLATE("&Open\tCtrl+O"),
                 wxTRANSLATE("Open an already saved firmware."), Kind::kNormal, {}, {}, {},
                 Runs(OpenCommand)}));
    add({MenuLine::Kind::kRecentFiles, wxTRANSLATE("Open &Recent"),
         wxTRANSLATE("Open a firmware opened before."),
         WindowCommand{wxID_FILE1, wxID_FILE9, "", "", Kind::kNormal, {}, {}, {},
                       [](CommandContext& context, int id) {
                           OpenRecentCommand(context, static_cast<size_t>(id - wxID_FILE1));
                       }}});
    add(Command({ID_COMPARE_WITH, 0, wxTRANSLATE("Compare &With..."),
                 wxTRANSLATE("Mark the pictures that differ from another firmware, opened "
                             "read-only."),
                 Kind::kNormal, {}, {}, {}, Runs(CompareWithCommand)}));
    add(Command({ID_STOP_COMPARING, 0, wxTRANSLATE("Stop Compar&ing"),
                 wxTRANSLATE("Mark the pictures changed since the last open or save again."),
                 Kind::kNormal, {},
                 [](const CommandContext& context, int) { return context.pictures.Comparing(); },
                 {}, Runs(StopComparingCommand)}));
    add(Separator());
    add(Command({ID_LOAD_PNG, 0, wxTRANSLATE("&Load PNG\tCtrl+L"),
                 wxTRANSLATE("Import a PNG file to the firmware."), Kind::kNormal, {}, FirmwareHeld,
                 {}, Runs(LoadPngCommand)}));
    // Its own mnemonic: with Load PNG's L, the key would only move between the two.
    add(Command({ID_LOAD_ALL_PNGS, 0, wxTRANSLATE("Load All &PNGs\tCtrl+Shift+L"),
                 wxTRANSLATE("Import a series of PNG files to the firmware."), Kind::kNormal, {},
                 FirmwareHeld, {}, Runs(LoadAllPngsCommand)}));
    add(Command({ID_LOAD_PNG_TO_FIT, 0, wxTRANSLATE("Load PNG to &Fit..."),
                 wxTRANSLATE("Import a PNG of any size, scaled to the picture on show as Edit, Fit "
                             "Way says."),
                 Kind::kNormal, {}, PictureOnShow, {}, Runs(LoadPngToFitCommand)}));
    add(Command({ID_LOAD_ALL_MADE_FOR, 0, wxTRANSLATE("Load All PNGs &Made for Another Firmware..."),
                 wxTRANSLATE("Import a folder of PNG files made for another firmware, each into "
                             "the picture its own picture went to."),
                 Kind::kNormal, {}, FirmwareHeld, {}, Runs(LoadAllPngsMadeForCommand)}));
    add(Command({ID_EXPORT_PNG, 0, wxTRANSLATE("E&xport PNG...\tCtrl+E"),
                 wxTRANSLATE("Export the picture on show as a PNG file."), Kind::kNormal, {},
                 PictureOnShow, {}, Runs(ExportPngCommand)}));
    add(Command({ID_EXPORT_ALL_PNGS, 0, wxTRANSLATE("Export All P&NGs...\tCtrl+Shift+E"),
                 wxTRANSLATE("Export every picture to a folder as PNG files that Load All PNGs "
                             "reads."),
                 Kind::kNormal, {}, FirmwareHeld, {}, Runs(ExportAllPngsCommand)}));
    add(Command({ID_EXPORT_CHANGED_PNGS, 0, wxTRANSLATE("Export C&hanged PNGs..."),
                 wxTRANSLATE("Export the marked pictures to a folder: those changed since the last "
                             "open or save, or differing from the compared firmware."),
                 Kind::kNormal, {},
                 [](const CommandContext& context, int) {
                     return context.pictures.MarkedCount() > 0;
                 },
                 {}, Runs(ExportChangedPngsCommand)}));
    add(Separator());
    // Quit keeps the key its label names and takes the one every GTK program quits with.
    add(Command({ID_QUIT, 0, wxTRANSLATE("&Quit\tAlt+F4"), wxTRANSLATE("Exit Tessel2."),
                 Kind::kNormal, {{wxACCEL_CTRL, 'Q'}}, {}, {}, Runs(QuitCommand)}));

    // wxCommandProcessor writes the labels of Undo and Redo, naming the step each would take.
    add(Menu(wxTRANSLATE("&Edit")));
    add(Command({wxID_UNDO, 0, wxTRANSLATE("&Undo\tCtrl+Z"),
                 wxTRANSLATE("Take back the last change to the firmware."), Kind::kNormal, {},
                 [](const CommandContext& context, int) { return context.document.CanUndo(); },
                 {}, Runs(UndoCommand)}));
    add(Command({wxID_REDO, 0, wxTRANSLATE("&Redo\tCtrl+Shift+Z"),
                 wxTRANSLATE("Make the change taken back again."), Kind::kNormal,
                 {{wxACCEL_CTRL, 'Y'}},
                 [](const CommandContext& context, int) { return context.document.CanRedo(); },
                 {}, Runs(RedoCommand)}));
    add(Separator());
    add(Command({ID_REVERT_PICTURE, 0, wxTRANSLATE("Re&vert Picture"),
                 wxTRANSLATE("Put the picture on show back as it was when last opened or saved."),
                 Kind::kNormal, {},
                 [](const CommandContext& context, int) {
                     return context.pictures.PictureOnShow() != nullptr &&
                            context.document.PictureChanged(context.pictures.IdOnShow());
                 },
                 {}, Runs(RevertPictureCommand)}));
    add(Command({ID_EDIT_EXTERNALLY, 0, wxTRANSLATE("Edit in E&xternal Editor\tCtrl+Alt+E"),
                 wxTRANSLATE("Edit the picture on show in another program; each save there loads "
                             "it here."),
                 Kind::kNormal, {}, PictureOnShow, {}, Runs(EditExternallyCommand)}));
    add(Separator());
    add(Submenu(wxTRANSLATE("Colour &Conversion"),
                wxTRANSLATE("How the load commands narrow a PNG's colours to the picture's.")));
    for (size_t mode = 0; mode < tessel::kDitherModeCount; ++mode) {
        add(Command({ID_DITHER_FIRST + static_cast<int>(mode), 0, kDitherLabels[mode].text,
                     kDitherLabels[mode].help, Kind::kRadio, {}, {},
                     [](const CommandContext& context, int id) {
                         return context.settings.Dither() ==
                                tessel::kDitherModes[static_cast<size_t>(id - ID_DITHER_FIRST)];
                     },
                     [](CommandContext& context, int id) {
                         ChooseDitherCommand(context, static_cast<size_t>(id - ID_DITHER_FIRST));
                     }}));
    }
    add(EndSubmenu());
    add(Submenu(wxTRANSLATE("Fit &Way"), wxTRANSLATE("How File, Load PNG to Fit scales a PNG.")));
    for (size_t way = 0; way < tessel::kFitWayCount; ++way) {
        add(Command({ID_FIT_WAY_FIRST + static_cast<int>(way), 0, kFitWayLabels[way].text,
                     kFitWayLabels[way].help, Kind::kRadio, {}, {},
                     [](const CommandContext& context, int id) {
                         return context.settings.Fit() ==
                                tessel::kFitWays[static_cast<size_t>(id - ID_FIT_WAY_FIRST)];
                     },
                     [](CommandContext& context, int id) {
                         ChooseFitWayCommand(context, static_cast<size_t>(id - ID_FIT_WAY_FIRST));
                     }}));
    }
    add(EndSubmenu());

    add(Menu(wxTRANSLATE("&View")));
    add(Command({ID_ZOOM_IN, 0, wxTRANSLATE("Zoom &In\tCtrl++"),
                 wxTRANSLATE("Show the picture larger."), Kind::kNormal,
                 {{wxACCEL_CTRL, '='},
                  {wxACCEL_CTRL, WXK_NUMPAD_ADD},
                  {wxACCEL_NORMAL, WXK_NUMPAD_ADD}},
                 PictureOnShow, {}, Runs(ZoomInCommand)}));
    add(Command({ID_ZOOM_OUT, 0, wxTRANSLATE("Zoom &Out\tCtrl+-"),
                 wxTRANSLATE("Show the picture smaller."), Kind::kNormal,
                 {{wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT}, {wxACCEL_NORMAL, WXK_NUMPAD_SUBTRACT}},
                 PictureOnShow, {}, Runs(ZoomOutCommand)}));
    add(Command({ID_ACTUAL_SIZE, 0, wxTRANSLATE("&Actual Size\tCtrl+0"),
                 wxTRANSLATE("Show the picture at its stored size."), Kind::kNormal, {},
                 PictureOnShow, {}, Runs(ActualSizeCommand)}));
    add(Command({ID_ZOOM_TO_FIT, 0, wxTRANSLATE("Zoom to &Fit"),
                 wxTRANSLATE("Scale every picture by whole steps to fill the preview."),
                 Kind::kCheck, {}, {},
                 [](const CommandContext& context, int) {
                     return context.view.PictureOnShowPane().ZoomsToFit();
                 },
                 Runs(ZoomToFitCommand)}));
    add(Separator());
    add(Command({ID_CHECKERBOARD, 0, wxTRANSLATE("&Checkerboard Background"),
                 wxTRANSLATE("Show a checkerboard under transparent pixels."), Kind::kCheck, {}, {},
                 [](const CommandContext& context, int) {
                     return context.view.PictureOnShowPane().ShowsCheckerboard();
                 },
                 Runs(CheckerboardCommand)}));
    add(Command({ID_SHOW_BROWSER, 0, wxTRANSLATE("&Picture Browser"),
                 wxTRANSLATE("Show every picture as a thumbnail beside the preview."), Kind::kCheck,
                 {}, {},
                 [](const CommandContext& context, int) { return context.view.BrowserShown(); },
                 Runs(ShowBrowserCommand)}));
    add(Command({ID_ALL_FORMATS, 0, wxTRANSLATE("All Picture For&mats"),
                 wxTRANSLATE("List, show and replace the RGB565 pictures too."), Kind::kCheck, {},
                 {},
                 [](const CommandContext& context, int) {
                     return context.pictures.Formats() == tessel::PictureFormats::kAll;
                 },
                 Runs(AllFormatsCommand)}));
    add(Command({ID_DIFFERING_ONLY, 0, wxTRANSLATE("&Differing Pictures Only"),
                 wxTRANSLATE("List only the marked pictures: those changed, or differing from the "
                             "compared firmware."),
                 Kind::kCheck, {}, {},
                 [](const CommandContext& context, int) {
                     return context.pictures.ListsMarkedOnly();
                 },
                 Runs(DifferingOnlyCommand)}));
    add(Command({ID_SHOW_COMPARED, 0, wxTRANSLATE("&Show Compared Picture"),
                 wxTRANSLATE("Show the compared firmware's picture of the same ID beside the one "
                             "on show."),
                 Kind::kCheck, {}, {},
                 [](const CommandContext& context, int) {
                     return context.settings.ShowCompared();
                 },
                 Runs(ShowComparedCommand)}));

    add(Menu(wxTRANSLATE("&Help")));
    add(Command({ID_ABOUT, 0, wxTRANSLATE("&About"), wxTRANSLATE("Information about the program"),
                 Kind::kNormal, {}, {}, {}, Runs(AboutCommand)}));
    return table;
}

}  // namespace

const CommandTable& WindowCommands() {
    static const CommandTable table = MakeTable();
    return table;
}
