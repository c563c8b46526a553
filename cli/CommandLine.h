#pragma once

// How a subcommand joins the command line. Each file of a group of subcommands (cli/Info.cpp,
// cli/Export.cpp, ...) adds its own, with their arguments and options, beside the functions that
// run them; the program adds the groups in the order its help lists them (cli/Main.cpp).

#include <CLI/CLI.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Gettext.h"
#include "pixels/DitherMode.h"
#include "pixels/FitToSize.h"

namespace tessel::cli {

class CommandLine {
public:
    CommandLine(CLI::App& app, Console console) : m_app(app), m_console(console) {}

    // A subcommand `name`, summed up in the help as `summary`; `run` runs it once the command
    // line has named it, with `arguments` (kept here until then) filled by its options.
    template <typename Arguments>
    CLI::App* Add(const std::string& name, const std::string& summary,
                  std::shared_ptr<Arguments> arguments,
                  int (*run)(const Arguments& arguments, Console console)) {
        CLI::App* command = m_app.add_subcommand(name, summary);
        m_subcommands.push_back(
            {command, [arguments, run](Console console) { return run(*arguments, console); }});
        return command;
    }

    // The exit status of the subcommand the command line named; none when it named none.
    std::optional<int> RunParsed() const;

private:
    struct Subcommand {
        CLI::App* app;
        std::function<int(Console)> run;
    };

    CLI::App& m_app;
    Console m_console;
    std::vector<Subcommand> m_subcommands;
};

// The groups of subcommands, each in the file of its name.
void AddInfoCommand(CommandLine& line);
void AddListCommand(CommandLine& line);
void AddVerifyCommand(CommandLine& line);
void AddExportCommands(CommandLine& line);
void AddImportCommands(CommandLine& line);
void AddDiffCommand(CommandLine& line);
void AddPortCommand(CommandLine& line);
void AddThemeCommands(CommandLine& line);
void AddSheetCommands(CommandLine& line);

// The arguments and options that several subcommands take, said alike in each.
CLI::Option* AddFirmware(CLI::App* command, std::string& firmware);
// For the commands that only read their firmware, which may come from standard input.
CLI::Option* AddReadFirmware(CLI::App* command, std::string& firmware);
CLI::Option* AddPictureId(CLI::App* command, uint32_t& id);
CLI::Option* AddAllFormats(CLI::App* command, bool& allFormats);
CLI::Option* AddOutput(CLI::App* command, std::string& output);
void AddDither(CLI::App* command, DitherMode& dither);
void AddFit(CLI::App* command, std::optional<FitWay>& fit);
// --dither and --fit, for a command that loads PNG files.
template <typename Arguments>
void AddConversion(CLI::App* command, Arguments& arguments) {
    AddDither(command, arguments.dither);
    AddFit(command, arguments.fit);
}

}  // namespace tessel::cli
