#include "app/CommandWiring.h"

#include <cctype>
#include <memory>
#include <optional>
#include <vector>

#include <wx/accel.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/translation.h>
#ifdef _WIN32
#include <windows.h>
#endif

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

#ifdef _WIN32

// The keys a shortcut needs on this keyboard, in the form Windows compares them in: a shortcut
// whose character is typed with Shift here (Ctrl++ is Ctrl, Shift and = on an American keyboard,
// Ctrl+= is Ctrl, Shift and 0 on a German one) matches only with Shift among its flags, since
// Windows compares a key's modifiers exactly. Nothing for a character the keyboard has no key for,
// or types only with AltGr.
std::optional<wxAcceleratorEntry> AsTyped(int flags, int keyCode, int command) {
    const bool character = keyCode > ' ' && keyCode < 0x7F && !std::isalnum(keyCode);
    if (!character || (flags & wxACCEL_SHIFT)) {
        return wxAcceleratorEntry(flags, keyCode, command);
    }
    const SHORT scan = VkKeyScanW(static_cast<WCHAR>(keyCode));
    constexpr int kShiftState = 1;
    if (scan == -1 || (HIBYTE(scan) & ~kShiftState) != 0) {
        return std::nullopt;
    }
    return wxAcceleratorEntry((HIBYTE(scan) & kShiftState) ? flags | wxACCEL_SHIFT : flags, keyCode,
                              command);
}

// What Windows needs beside the keys the menu bar makes of the labels. It looks a key's command
// up in the window's system menu before the menu bar, and the system menu's separators carry
// the command 0, which is Save's identifier: Ctrl+S would choose a separator and do nothing. So
// each shortcut of an identifier 0 carries a command of its own, which the window turns into the
// menu command it stands for; and each shortcut typed with Shift here gets the Shift it needs.
void AddKeysAsWindowsTypesThem(wxFrame& frame, const WindowCommand& command,
                               std::vector<wxAcceleratorEntry>& keys) {
    std::unique_ptr<wxAcceleratorEntry> named(
        wxAcceleratorEntry::Create(wxGetTranslation(command.label)));
    if (!named) {
        return;
    }
    int keyCommand = command.id;
    if (command.id == 0) {
        keyCommand = wxWindow::NewControlId();
        const int id = command.id;
        frame.Bind(
            wxEVT_MENU,
            [&frame, id](wxCommandEvent&) {
                // As the menu item would be chosen, and only while its rule lets it: the item's
                // own state is brought up to date only when its menu opens.
                wxUpdateUIEvent rule(id);
                rule.SetEventObject(&frame);
                frame.ProcessWindowEvent(rule);
                if (rule.GetSetEnabled() && !rule.GetEnabled()) {
                    return;
                }
                wxCommandEvent chosen(wxEVT_MENU, id);
                chosen.SetEventObject(&frame);
                frame.ProcessWindowEvent(chosen);
            },
            keyCommand);
    }
    const std::optional<wxAcceleratorEntry> typed =
        AsTyped(named->GetFlags(), named->GetKeyCode(), keyCommand);
    const bool menuBarHasIt =
        typed && typed->GetFlags() == named->GetFlags() && keyCommand == command.id;
    if (typed && !menuBarHasIt) {
        keys.push_back(*typed);
    }
}

#endif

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
#ifdef _WIN32
            if (const std::optional<wxAcceleratorEntry> typed =
                    AsTyped(key.flags, key.keyCode, command->id)) {
                keys.push_back(*typed);
            }
#else
            keys.emplace_back(key.flags, key.keyCode, command->id);
#endif
        }
#ifdef _WIN32
        AddKeysAsWindowsTypesThem(frame, *command, keys);
#endif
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
