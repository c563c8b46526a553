#include "app/CommandWiring.h"

#include <vector>

#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/translation.h>

namespace {

wxItemKind ItemKindOf(WindowCommand::Kind kind) {
    switch (kind) {
        case WindowCommand::Kind::kCheck:
            return wxITEM_CHECK;
        case WindowCommand::Kind::kRadio:
            return wxITEM_RADIO;
        case WindowCommand::Kind::kNormal:
            break;
    }
    return wxITEM_NORMAL;
}

// The commands of the table, those of the recent files' submenu among them.
std::vector<const WindowCommand*> CommandsOf(const CommandTable& table) {
    std::vector<const WindowCommand*> commands;
    for (const MenuLine& line : table) {
        if (line.kind == MenuLine::Kind::kCommand || line.kind == MenuLine::Kind::kRecentFiles) {
            commands.push_back(&line.command);
        }
    }
    return commands;
}

int LastIdOf(const WindowCommand& command) {
    return command.lastId != 0 ? command.lastId : command.id;
}

const WindowCommand* CommandFor(const CommandTable& table, int id) {
    for (const WindowCommand* command : CommandsOf(table)) {
        if (command->id <= id && id <= LastIdOf(*command)) {
            return command;
        }
    }
    return nullptr;
}

}  // namespace

WindowMenus BuildMenuBar(const CommandTable& table) {
    WindowMenus menus;
    menus.bar = new wxMenuBar(0);
    wxMenu* menu = nullptr;
    // The submenu being filled, and the menu it stands in.
    wxMenu* parent = nullptr;
    const MenuLine* submenu = nullptr;
    for (const MenuLine& line : table) {
        switch (line.kind) {
            case MenuLine::Kind::kMenu:
                menu = new wxMenu(0L);
                menus.bar->Append(menu, wxGetTranslation(line.label));
                break;
            case MenuLine::Kind::kCommand:
                menu->Append(line.command.id, wxGetTranslation(line.command.label),
                             wxGetTranslation(line.command.help), ItemKindOf(line.command.kind));
                break;
            case MenuLine::Kind::kSeparator:
                menu->AppendSeparator();
                break;
            case MenuLine::Kind::kSubmenu:
                parent = menu;
                submenu = &line;
                menu = new wxMenu(0L);
                break;
            case MenuLine::Kind::kEndSubmenu:
                parent->AppendSubMenu(menu, wxGetTranslation(submenu->label),
                                      wxGetTranslation(submenu->help));
                menu = parent;
                break;
            case MenuLine::Kind::kRecentFiles:
                menus.recent = new wxMenu(0L);
                menu->AppendSubMenu(menus.recent, wxGetTranslation(line.label),
                                    wxGetTranslation(line.help));
                break;
        }
    }
    return menus;
}

void WireCommands(wxFrame& frame, const CommandTable& table, const CommandContext& context) {
    std::vector<wxAcceleratorEntry> keys;
    for (const WindowCommand* command : CommandsOf(table)) {
        const CommandRule enabled = command->enabled;
        const CommandRule checked = command->checked;
        frame.Bind(
            wxEVT_UPDATE_UI,
            [&context, enabled, checked](wxUpdateUIEvent& event) {
                event.Enable(!context.guard.Running() &&
                             (!enabled || enabled(context, event.GetId())));
                if (checked) {
                    event.Check(checked(context, event.GetId()));
                }
            },
            command->id, LastIdOf(*command));
        for (const SecondKey& key : command->secondKeys) {
            keys.emplace_back(key.flags, key.keyCode, command->id);
        }
    }
    frame.SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(keys.size()), keys.data()));
}

bool RunCommand(const CommandTable& table, CommandContext& context, int id) {
    const WindowCommand* command = CommandFor(table, id);
    if (command == nullptr) {
        return false;
    }
    if (!context.guard.Running()) {
        command->run(context, id);
    }
    return true;
}
