#pragma once

// How a file of commands writes its lines of the window's table (app/CommandTable.h) beside the
// functions they run, so that a command's label, help, keys, rules and function stand in one
// place; app/WindowCommands.cpp only puts the files' lines in menu order.

#include <utility>
#include <vector>

#include "app/CommandContext.h"
#include "app/CommandTable.h"
#include "texts/Translator.h"

// One row of the table, read left to right: the command, then what sets it apart.
class Row {
public:
    Row(int id, const char* label, const char* help) {
        m_command.id = id;
        m_command.label = label;
        m_command.help = help;
    }
    Row& Runs(void (*run)(CommandContext&)) {
        m_command.run = [run](CommandContext& context, int) { run(context); };
        return *this;
    }
    Row& Runs(CommandRun run) {
        m_command.run = std::move(run);
        return *this;
    }
    Row& EnabledWhen(CommandRule rule) {
        m_command.enabled = std::move(rule);
        return *this;
    }
    Row& Checked(WindowCommand::Kind kind, CommandRule rule) {
        m_command.kind = kind;
        m_command.checked = std::move(rule);
        return *this;
    }
    Row& HelpSaidBy(std::string (*say)(const tessel::texts::Translator& translator)) {
        m_command.helpSaid = say;
        return *this;
    }
    Row& AlsoKeys(std::vector<SecondKey> keys) {
        m_command.secondKeys = std::move(keys);
        return *this;
    }
    operator MenuLine() const { return {MenuLine::Kind::kCommand, "", "", m_command}; }

private:
    WindowCommand m_command;
};

inline MenuLine Separator() {
    return {MenuLine::Kind::kSeparator, "", "", {}};
}

// The lines up to EndSubmenu fill it.
inline MenuLine Submenu(const char* label, const char* help) {
    return {MenuLine::Kind::kSubmenu, label, help, {}};
}

inline MenuLine EndSubmenu() {
    return {MenuLine::Kind::kEndSubmenu, "", "", {}};
}

// The rules most commands are enabled by.
inline bool WhenFirmwareHeld(const CommandContext& context, int) {
    return context.state.Document().HasFirmware();
}

inline bool WhenPictureOnShow(const CommandContext& context, int) {
    return context.state.Pictures().PictureOnShow() != nullptr;
}

inline bool WhenSomePictureMarked(const CommandContext& context, int) {
    return context.state.Pictures().MarkedCount() > 0;
}
