// Adding a command is adding its identifier in app/CommandTable.h, its row beside its function in
// the file of its topic, and its test; a new topic's lines are put in their place here.

#include "app/WindowCommands.h"

#include <utility>

#include <wx/translation.h>

#include "app/CommandRow.h"
#include "app/EditCommands.h"
#include "app/FileCommands.h"
#include "app/HelpCommands.h"
#include "app/ViewCommands.h"

namespace {

MenuLine Menu(const char* title) {
    return {MenuLine::Kind::kMenu, title, "", {}};
}

CommandTable MakeTable() {
    CommandTable table;
    const auto add = [&table](CommandTable lines) {
        for (MenuLine& line : lines) {
            table.push_back(std::move(line));
        }
    };

    add({Menu(wxTRANSLATE("&File"))});
    add(SaveRows());
    add(OpenRows());
    add(CompareRows());
    add({Separator()});
    add(LoadRows());
    add(ThemePortRows());
    add(ThemeAndSheetLoadRows());
    add(ExportRows());
    add(ThemeAndSheetExportRows());
    add({Separator()});
    add(QuitRows());

    add({Menu(wxTRANSLATE("&Edit"))});
    add(EditMenuRows());

    add({Menu(wxTRANSLATE("&View"))});
    add(ViewMenuRows());

    add({Menu(wxTRANSLATE("&Help"))});
    add(HelpMenuRows());
    return table;
}

}  // namespace

const CommandTable& WindowCommands() {
    static const CommandTable table = MakeTable();
    return table;
}
