// Prints every key that runs a command of the window, read from the window's own command table:
// the key its menu label names and the keys it has beside it, one a line, as
//   ID<TAB>LABEL<TAB>KEYS
// with the label as the menu shows it without its mnemonic and shortcut, and the keys in the
// names xdotool presses them by (ctrl+shift+s, KP_Add). The end-to-end tests press each of them,
// so that a key added to the table without a check of what it does fails them.

#include <cstdio>
#include <memory>
#include <string>

#include <wx/accel.h>
#include <wx/init.h>
#include <wx/menuitem.h>

#include "app/CommandTable.h"

namespace {

// The key of a key code as xdotool names it; empty for one it has no name of here.
std::string KeyName(int keyCode) {
    switch (keyCode) {
        case '+':
            return "plus";
        case '-':
            return "minus";
        case '=':
            return "equal";
        case WXK_NUMPAD_ADD:
            return "KP_Add";
        case WXK_NUMPAD_SUBTRACT:
            return "KP_Subtract";
        default:
            break;
    }
    if (keyCode >= WXK_F1 && keyCode <= WXK_F24) {
        return "F" + std::to_string(keyCode - WXK_F1 + 1);
    }
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9')) {
        return std::string(1, static_cast<char>(wxTolower(keyCode)));
    }
    return "";
}

std::string Pressed(int flags, int keyCode) {
    std::string keys;
    if (flags & wxACCEL_CTRL) {
        keys += "ctrl+";
    }
    if (flags & wxACCEL_ALT) {
        keys += "alt+";
    }
    if (flags & wxACCEL_SHIFT) {
        keys += "shift+";
    }
    return keys + KeyName(keyCode);
}

bool PrintKey(const WindowCommand& command, int flags, int keyCode) {
    const std::string name = KeyName(keyCode);
    if (name.empty()) {
        std::fprintf(stderr, "no name for the key %d of %s\n", keyCode, command.label);
        return false;
    }
    const wxString label = wxMenuItem::GetLabelText(wxString::FromUTF8(command.label));
    std::printf("%d\t%s\t%s\n", command.id, label.utf8_str().data(),
                Pressed(flags, keyCode).c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const wxInitializer toolkit(argc, argv);
    bool named = true;
    for (const MenuLine& line : WindowCommands()) {
        if (line.kind != MenuLine::Kind::kCommand) {
            continue;
        }
        const WindowCommand& command = line.command;
        const std::unique_ptr<wxAcceleratorEntry> key(
            wxAcceleratorEntry::Create(wxString::FromUTF8(command.label)));
        if (key) {
            named = PrintKey(command, key->GetFlags(), key->GetKeyCode()) && named;
        }
        for (const SecondKey& second : command.secondKeys) {
            named = PrintKey(command, second.flags, second.keyCode) && named;
        }
    }
    return named ? 0 : 1;
}
