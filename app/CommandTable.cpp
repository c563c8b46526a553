// Every command of the window, in the order its menus show them. Adding a command is adding a
// line here, its function in its menu's file, and its test.

#include "app/CommandTable.h"

#include <utility>

#include <wx/accel.h>
#include <wx/defs.h>
#include <wx/translation.h>

#include "app/EditCommands.h"
#include "app/FileCommands.h"
#include "app/HelpCommands.h"
#include "app/ViewCommands.h"
#include "pixels/DitherMode.h"
#include "pixels/FitToSize.h"
#include "texts/WindowAndPageTexts.h"

namespace {

// The commands the page shares, named in the shared table.
namespace shared = tessel::texts;
using Kind = WindowCommand::Kind;

// One row of the table, read left to right: the command, then what sets it apart.
class Row {
public:
    // Only the pointers are kept, so both texts must live as long as the table, which is kept
    // until the program ends. String literals and the constexpr labels below do.
    Row(int id, const char* label, const char* help) {
        m_command.id = id;
        m_command.label = label;
        m_command.help = help;
    }
    // Takes a command that doesn't care which identifier chose it, and wraps it so that the table
    // holds one signature. A function of one parameter can't become a CommandRun, so the compiler
    // picks this overload for it.
    Row& Runs(void (*run)(CommandContext&)) {
        m_command.run = [run](CommandContext& context, int) { run(context); };
        return *this;
    }
    // For a run that must know the identifier it was chosen by, as the radio rows do: RunCommand
    // hands it on as the second argument.
    Row& Runs(CommandRun run) {
        m_command.run = std::move(run);
        return *this;
    }
    // A row that skips this leaves the rule empty, which WireCommands takes as enabled whenever
    // the run guard isn't running.
    Row& EnabledWhen(CommandRule rule) {
        m_command.enabled = std::move(rule);
        return *this;
    }
    // Sets kind and rule together because the two are read apart: BuildMenuBar makes the item from
    // the kind, while WireCommands sets a check mark wherever there is a rule, and a plain menu
    // item can't take one.
    Row& Checked(Kind kind, CommandRule rule) {
        m_command.kind = kind;
        m_command.checked = std::move(rule);
        return *this;
    }
    // Replaces the list rather than adding to it, so a row names all its second keys in one call.
    Row& AlsoKeys(std::vector<SecondKey> keys) {
        m_command.secondKeys = std::move(keys);
        return *this;
    }
    // Implicit, so a chain of calls can be handed straight to `add` or push_back. The line's own
    // label and help stay empty, since for a command BuildMenuBar reads those inside `m_command`.
    operator MenuLine() const { return {MenuLine::Kind::kCommand, "", "", m_command}; }

private:
    WindowCommand m_command;
};

// Inside this namespace the name hides the global FirmwareHeld that takes a refusal, so
// EnabledWhen gets one function and not a choice of two. This one shows no message, which matters
// because the toolkit asks it again and again.
bool FirmwareHeld(const CommandContext& context, int) {
    return context.state.Document().HasFirmware();
}

bool PictureOnShow(const CommandContext& context, int) {
    return context.state.Pictures().PictureOnShow() != nullptr;
}

bool SomePictureMarked(const CommandContext& context, int) {
    return context.state.Pictures().MarkedCount() > 0;
}

// BuildMenuBar puts the lines that follow into this menu until the next one begins. The table has
// to start with such a line, since there is no menu to append to before it.
MenuLine Menu(const char* title) {
    return {MenuLine::Kind::kMenu, title, "", {}};
}

// The empty command has the identifier 0, the same as ID_SAVE. It is never taken for Save because
// CommandsOf picks lines by kind and passes over this one.
MenuLine Separator() {
    return {MenuLine::Kind::kSeparator, "", "", {}};
}

// Submenus go one level deep: BuildMenuBar remembers a single parent, so a second Submenu before
// EndSubmenu would lose the outer menu.
MenuLine Submenu(const char* label, const char* help) {
    return {MenuLine::Kind::kSubmenu, label, help, {}};
}

// This line is what attaches the submenu to its parent. Without it the submenu would never appear,
// and the lines after it would go on filling it.
MenuLine EndSubmenu() {
    return {MenuLine::Kind::kEndSubmenu, "", "", {}};
}

// The entries of Open Recent, which the recent files fill, run as one command.
MenuLine RecentFilesSubmenu(const char* label, const char* help) {
    // One command answers the whole range from `id` to `lastId`, so the entries share one run and
    // one update rule however many of them are filled.
    WindowCommand entries;
    entries.id = wxID_FILE1;
    entries.lastId = wxID_FILE9;
    // The first entry, wxID_FILE1, gives index 0 and wxID_FILE9 gives 8. The difference can't be
    // negative, since CommandFor finds this command only for identifiers within its range.
    entries.run = [](CommandContext& context, int id) {
        OpenRecentCommand(context, static_cast<size_t>(id - wxID_FILE1));
    };
    // Label and help go on the line and not into the command, because BuildMenuBar reads them
    // there for this kind.
    return {MenuLine::Kind::kRecentFiles, label, help, std::move(entries)};
}

// The texts of one radio choice, still untranslated: wxTRANSLATE only marks them for the
// catalogue, and BuildMenuBar looks the translation up.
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
// A label's position is its meaning, as its index is looked up in kFitWays. Too many labels fail
// to compile, but too few would leave null texts at the end, so a new way needs its label here.
constexpr Label kFitWayLabels[tessel::kFitWayCount] = {
    {wxTRANSLATE("&Stretch"), wxTRANSLATE("Scale each side to the picture's.")},
    {wxTRANSLATE("C&ontain"),
     wxTRANSLATE("Scale the whole PNG in, centred on transparent borders.")},
    {wxTRANSLATE("Co&ver"),
     wxTRANSLATE("Scale the PNG to fill the picture, cropping what stands over.")},
};

// One radio item a choice, in the order of `labels`, from `firstId` on: checked while `chosen`
// says its choice is the one in force; choosing it runs `choose` with its index.
template <size_t N>
void AddChoiceRows(CommandTable& table, int firstId, const Label (&labels)[N],
                   bool (*chosen)(const CommandContext&, size_t index),
                   void (*choose)(CommandContext&, size_t index)) {
    // The identifiers run on from `firstId`: four labels from ID_DITHER_FIRST, 40, take 40 to 43.
    // More than ten would run into ID_FIT_WAY_FIRST, 50.
    for (size_t index = 0; index < N; ++index) {
        table.push_back(
            Row(firstId + static_cast<int>(index), labels[index].text, labels[index].help)
                .Checked(Kind::kRadio,
                         [firstId, chosen](const CommandContext& context, int id) {
                             // Turns the identifier back into the index: 42 with a `firstId` of 40
                             // asks about choice 2. The lambda holds its captures by value, as it
                             // outlives this call.
                             return chosen(context, static_cast<size_t>(id - firstId));
                         })
                .Runs([firstId, choose](CommandContext& context, int id) {
                    choose(context, static_cast<size_t>(id - firstId));
                }));
    }
}

// The order of the lines is the order of the menus, and the identifiers tie each line to its rule
// and run. They must not overlap between rows: CommandFor returns the first match, so a later row
// with the same identifier would never run.
CommandTable MakeTable() {
    CommandTable table;
    // Takes the line by value, so a Row is converted at the call and the finished line is then
    // moved into the table.
    const auto add = [&table](MenuLine line) { table.push_back(std::move(line)); };

    add(Menu(wxTRANSLATE("&File")));
    // Has no rule, so it can be chosen with no firmware held; SaveCommand itself has to deal with
    // that case.
    add(Row(ID_SAVE, shared::kSaveCommand, shared::kSaveHelp).Runs(SaveCommand));
    add(Row(ID_SAVE_AS, shared::kSaveAsCommand, shared::kSaveAsHelp).Runs(SaveAsCommand));
    add(Row(ID_OPEN, shared::kOpenCommand, shared::kOpenHelp).Runs(OpenCommand));
    add(RecentFilesSubmenu(wxTRANSLATE("Open &Recent"),
                           wxTRANSLATE("Open a firmware opened before.")));
    add(Row(ID_COMPARE_WITH, wxTRANSLATE("Compare &With..."),
            wxTRANSLATE("Mark the pictures that differ from another firmware, opened read-only."))
            .Runs(CompareWithCommand));
    add(Row(ID_STOP_COMPARING, wxTRANSLATE("Stop Compar&ing"),
            wxTRANSLATE("Mark the pictures changed since the last open or save again."))
            .EnabledWhen([](const CommandContext& context, int) {
                return context.state.Pictures().Comparing();
            })
            .Runs(StopComparingCommand));
    add(Separator());
    add(Row(ID_LOAD_PNG, shared::kLoadPngMenuCommand, shared::kLoadPngHelp)
            .EnabledWhen(FirmwareHeld)
            .Runs(LoadPngCommand));
    // Its own mnemonic: with Load PNG's L, the key would only move between the two.
    add(Row(ID_LOAD_ALL_PNGS, shared::kLoadAllPngsMenuCommand, shared::kLoadAllPngsHelp)
            .EnabledWhen(FirmwareHeld)
            .Runs(LoadAllPngsCommand));
    // Needs a picture on show and not just a firmware, because that picture's size is what the PNG
    // is scaled to.
    add(Row(ID_LOAD_PNG_TO_FIT, wxTRANSLATE("Load PNG to &Fit..."),
            wxTRANSLATE("Import a PNG of any size, scaled to the picture on show as Edit, Fit Way "
                        "says."))
            .EnabledWhen(PictureOnShow)
            .Runs(LoadPngToFitCommand));
    add(Row(ID_LOAD_ALL_MADE_FOR, wxTRANSLATE("Load All PNGs &Made for Another Firmware..."),
            wxTRANSLATE("Import a folder of PNG files made for another firmware, each into the "
                        "picture its own picture went to."))
            .EnabledWhen(FirmwareHeld)
            .Runs(LoadAllPngsMadeForCommand));
    add(Row(ID_APPLY_THEME, wxTRANSLATE("Appl&y Theme..."),
            wxTRANSLATE("Import a theme file into the pictures that hold its originals, showing "
                        "first where each picture goes."))
            .EnabledWhen(FirmwareHeld)
            .Runs(ApplyThemeCommand));
    add(Row(ID_LOAD_SHEET, wxTRANSLATE("Loa&d Sheet..."),
            wxTRANSLATE("Import a sheet made by Export Sheet: each picture whose cell was painted "
                        "is replaced."))
            .EnabledWhen(FirmwareHeld)
            .Runs(LoadSheetCommand));
    add(Row(ID_EXPORT_PNG, shared::kExportPngCommand, shared::kExportPngHelp)
            .EnabledWhen(PictureOnShow)
            .Runs(ExportPngCommand));
    add(Row(ID_EXPORT_ALL_PNGS, shared::kExportAllPngsCommand, shared::kExportAllPngsHelp)
            .EnabledWhen(FirmwareHeld)
            .Runs(ExportAllPngsCommand));
    // What counts as marked depends on whether a comparison is on, so the rule asks for the number
    // of marks and not whether the firmware was changed.
    add(Row(ID_EXPORT_CHANGED_PNGS, wxTRANSLATE("Export C&hanged PNGs..."),
            wxTRANSLATE("Export the marked pictures to a folder: those changed since the last "
                        "open or save, or differing from the compared firmware."))
            .EnabledWhen(SomePictureMarked)
            .Runs(ExportChangedPngsCommand));
    add(Row(ID_EXPORT_THEME, wxTRANSLATE("Export &Theme..."),
            wxTRANSLATE("Export the marked pictures as a theme file that applies to any "
                        "firmware: those changed since the last open or save, or differing from "
                        "the compared firmware."))
            .EnabledWhen(SomePictureMarked)
            .Runs(ExportThemeCommand));
    // Exports the listed pictures, so the rule asks for their count; a held firmware alone isn't
    // taken to mean there is something to export.
    add(Row(ID_EXPORT_SHEET, wxTRANSLATE("Export Sh&eet..."),
            wxTRANSLATE("Export the listed pictures onto one PNG, with its layout beside it, to "
                        "edit them all at once."))
            .EnabledWhen([](const CommandContext& context, int) {
                return context.state.Pictures().Count() > 0;
            })
            .Runs(ExportSheetCommand));
    add(Separator());
    // Quit keeps the key its label names and takes the one every GTK program quits with.
    add(Row(ID_QUIT, wxTRANSLATE("&Quit\tAlt+F4"), wxTRANSLATE("Exit Tessel2."))
            .AlsoKeys({{wxACCEL_CTRL, 'Q'}})
            .Runs(QuitCommand));

    // wxCommandProcessor writes the labels of Undo and Redo, naming the step each would take.
    add(Menu(wxTRANSLATE("&Edit")));
    add(Row(wxID_UNDO, shared::kUndoCommand, shared::kUndoHelp)
            .EnabledWhen([](const CommandContext& context, int) {
                return context.state.Document().CanUndo();
            })
            .Runs(UndoCommand));
    add(Row(wxID_REDO, shared::kRedoCommand, shared::kRedoHelp)
            .AlsoKeys({{wxACCEL_CTRL, 'Y'}})
            .EnabledWhen([](const CommandContext& context, int) {
                return context.state.Document().CanRedo();
            })
            .Runs(RedoCommand));
    add(Separator());
    add(Row(ID_REVERT_PICTURE, wxTRANSLATE("Re&vert Picture"),
            wxTRANSLATE("Put the picture on show back as it was when last opened or saved."))
            .EnabledWhen([](const CommandContext& context, int) {
                // The order matters: the identifier on show is asked for only once a picture is
                // known to be there.
                return context.state.Pictures().PictureOnShow() != nullptr &&
                       context.state.Document().PictureChanged(context.state.Pictures().IdOnShow());
            })
            .Runs(RevertPictureCommand));
    add(Row(ID_EDIT_EXTERNALLY, wxTRANSLATE("Edit in E&xternal Editor\tCtrl+Alt+E"),
            wxTRANSLATE("Edit the picture on show in another program; each save there loads it "
                        "here."))
            .EnabledWhen(PictureOnShow)
            .Runs(EditExternallyCommand));
    add(Separator());
    add(Submenu(wxTRANSLATE("Colour &Conversion"),
                wxTRANSLATE("How the load commands narrow a PNG's colours to the picture's.")));
    AddChoiceRows(
        table, ID_DITHER_FIRST, kDitherLabels,
        [](const CommandContext& context, size_t mode) {
            // Compares the choice in force with the mode at this index, so the mark follows the
            // state and not the last click.
            return context.state.Choices().dither == tessel::kDitherModes[mode];
        },
        ChooseDitherCommand);
    // Has to come before the next Submenu, or Fit Way would be built inside Colour Conversion and
    // neither would reach the Edit menu.
    add(EndSubmenu());
    add(Submenu(wxTRANSLATE("Fit &Way"), wxTRANSLATE("How File, Load PNG to Fit scales a PNG.")));
    AddChoiceRows(
        table, ID_FIT_WAY_FIRST, kFitWayLabels,
        [](const CommandContext& context, size_t way) {
            return context.state.Choices().fitWay == tessel::kFitWays[way];
        },
        ChooseFitWayCommand);
    add(EndSubmenu());

    add(Menu(wxTRANSLATE("&View")));
    // Ctrl+= is the plus key without Shift on an American keyboard. On Windows each second key
    // passes through AsTyped, which adds Shift where the layout needs it for `=`; the keypad codes
    // lie outside the characters it looks at and go through unchanged.
    add(Row(ID_ZOOM_IN, shared::kZoomInCommand, shared::kZoomInHelp)
            .AlsoKeys({{wxACCEL_CTRL, '='},
                       {wxACCEL_CTRL, WXK_NUMPAD_ADD},
                       {wxACCEL_NORMAL, WXK_NUMPAD_ADD}})
            .EnabledWhen(PictureOnShow)
            .Runs(ZoomInCommand));
    add(Row(ID_ZOOM_OUT, shared::kZoomOutCommand, shared::kZoomOutHelp)
            .AlsoKeys({{wxACCEL_CTRL, WXK_NUMPAD_SUBTRACT}, {wxACCEL_NORMAL, WXK_NUMPAD_SUBTRACT}})
            .EnabledWhen(PictureOnShow)
            .Runs(ZoomOutCommand));
    add(Row(ID_ACTUAL_SIZE, shared::kActualSizeCommand, shared::kActualSizeHelp)
            .EnabledWhen(PictureOnShow)
            .Runs(ActualSizeCommand));
    // A lasting choice rather than an act on one picture, so it has no enabling rule and can be
    // set before a firmware is opened. The mark is read from the context's choices, which
    // ZoomToFitCommand has to change for it to move.
    add(Row(ID_ZOOM_TO_FIT, wxTRANSLATE("Zoom to &Fit"),
            wxTRANSLATE("Scale every picture by whole steps to fill the preview."))
            .Checked(Kind::kCheck, [](const CommandContext& context,
                                      int) { return context.state.Choices().zoom.fit; })
            .Runs(ZoomToFitCommand));
    add(Separator());
    add(Row(ID_CHECKERBOARD, shared::kCheckerboardCommand, shared::kCheckerboardHelp)
            .Checked(Kind::kCheck, [](const CommandContext& context,
                                      int) { return context.state.Choices().checkerboard; })
            .Runs(CheckerboardCommand));
    add(Row(ID_SHOW_BROWSER, wxTRANSLATE("&Picture Browser"),
            wxTRANSLATE("Show every picture as a thumbnail beside the preview."))
            .Checked(Kind::kCheck, [](const CommandContext& context,
                                      int) { return context.state.Choices().browserShown; })
            .Runs(ShowBrowserCommand));
    add(Row(ID_ALL_FORMATS, shared::kAllFormatsCommand, shared::kAllFormatsHelp)
            .Checked(Kind::kCheck,
                     [](const CommandContext& context, int) {
                         // The mark is worked out from the formats listed now, so there is no
                         // separate flag to keep in step with the list.
                         return context.state.Pictures().Formats() == tessel::PictureFormats::kAll;
                     })
            .Runs(AllFormatsCommand));
    add(Row(ID_DIFFERING_ONLY, wxTRANSLATE("&Differing Pictures Only"),
            wxTRANSLATE("List only the marked pictures: those changed, or differing from the "
                        "compared firmware."))
            .Checked(Kind::kCheck, [](const CommandContext& context,
                                      int) { return context.state.Pictures().ListsMarkedOnly(); })
            .Runs(DifferingOnlyCommand));
    // Can be chosen with no comparison going on, since it has no enabling rule; the mark then
    // shows the choice, not that a second picture is visible.
    add(Row(ID_SHOW_COMPARED, wxTRANSLATE("&Show Compared Picture"),
            wxTRANSLATE("Show the compared firmware's picture of the same ID beside the one on "
                        "show."))
            .Checked(Kind::kCheck, [](const CommandContext& context,
                                      int) { return context.state.Choices().comparedShown; })
            .Runs(ShowComparedCommand));

    add(Menu(wxTRANSLATE("&Help")));
    add(Row(ID_ABOUT, wxTRANSLATE("&About"), wxTRANSLATE("Information about the program"))
            .Runs(AboutCommand));
    return table;
}

}  // namespace

// Builds the table on the first call and hands out the same one from then on. Callers may keep
// pointers into it, as CommandsOf does, because it is const and its lines never move.
const CommandTable& WindowCommands() {
    static const CommandTable table = MakeTable();
    return table;
}
