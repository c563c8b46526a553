// tessel-cli: argument parsing and dispatch to the subcommands.

#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif
#include <CLI/CLI.hpp>

#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/Gettext.h"
#include "cli/StandardOutput.h"
#include "cli/Translation.h"
#include "cli/UsageErrors.h"

namespace {

using namespace tessel::cli;

// CLI11's own words in the help and in its refusals, in the user's language; its descriptions of
// what went wrong stay its own. Set before any option is added: the subcommands copy the
// defaults, the help flag and the formatter when they are made.
void SpeakTheUsersLanguage(CLI::App& app) {
    app.option_defaults()->group(gettext("Options"));
    app.set_help_flag("-h,--help", gettext("Print this help message and exit"));
    const std::shared_ptr<CLI::FormatterBase> formatter = app.get_formatter();
    for (const char* label : {N_("Usage"), N_("OPTIONS"), N_("SUBCOMMAND"), N_("Positionals"),
                              N_("REQUIRED"), N_("Excludes")}) {
        formatter->label(label, gettext(label));
    }
    app.failure_message([](const CLI::App*, const CLI::Error& error) {
        return UsageErrorText(error) + "\n" + gettext("Run with --help for more information.") +
               "\n";
    });
}

// The first word of a failed command line that named no subcommand, when it is not an option:
// CLI11 then only says that a subcommand is required, not which word it did not know.
std::optional<std::string> UnknownSubcommand(const CLI::App& app, const CLI::ParseError& error) {
    const bool helpOrVersion = error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success);
    if (helpOrVersion || !app.get_subcommands().empty()) {
        return std::nullopt;
    }
    for (const std::string& word : app.remaining()) {
        if (word.empty() || word[0] != '-') {
            return word;
        }
    }
    return std::nullopt;
}

// As the GNU tools do: output that did not reach its file (a full disk, a closed pipe when
// SIGPIPE does not end the program first) fails the command, whatever the command did.
int ExitAfterFlushingOutput(int status, StandardOutput& output) {
    std::cout.flush();
    const int error = output.Finish();
    if (error != 0 || !std::cout) {
        std::cerr << (error != 0
                          ? Filled(gettext("tessel-cli: write error: %s"), std::strerror(error))
                          : std::string(gettext("tessel-cli: write error")))
                  << '\n';
        return kRefused;
    }
    return status;
}

#ifdef _WIN32
// "/?" asks a Windows program for its help, as it asks cmd's own commands; no file can have that
// name there. Elsewhere it is a path like any other.
std::vector<char*> WithWindowsHelpRequests(int argc, char** argv) {
    static char help[] = "--help";
    std::vector<char*> arguments(argv, argv + argc);
    for (char*& argument : arguments) {
        if (std::strcmp(argument, "/?") == 0) {
            argument = help;
        }
    }
    return arguments;
}
#endif

int RunCommandLine(int argc, char** argv) {
    CLI::App app{
        gettext("Lists, checks, exports and replaces the pictures of an iPod firmware file."),
        "tessel-cli"};
    SpeakTheUsersLanguage(app);
    // As GNU programs say it: the program, its package, then the version after the last space.
    app.set_version_flag("--version", "tessel-cli (Tessel) " TESSEL_VERSION,
                         gettext("Display program version information and exit"));
    app.require_subcommand(1);
    // On Windows CLI11 would take an argument starting with '/' for an option, and a path given
    // as a POSIX shell writes it under Windows (Wine, MSYS) starts so.
    app.allow_windows_style_options(false);
    const Console console{std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1,
                          ::isatty(STDOUT_FILENO) == 1};
    CommandLine line(app, console);
    AddInfoCommand(line);
    AddListCommand(line);
    AddVerifyCommand(line);
    AddExportCommands(line);
    AddImportCommands(line);
    AddDiffCommand(line);
    AddPortCommand(line);
    AddThemeCommands(line);
    AddSheetCommands(line);

    TranslateTypeNames(app);
    // A subcommand's own help flag is made before the defaults are copied into it.
    for (CLI::App* subcommand : app.get_subcommands({})) {
        subcommand->group(gettext("Subcommands"));
        subcommand->get_help_ptr()->group(gettext("Options"));
    }
    try {
#ifdef _WIN32
        std::vector<char*> arguments = WithWindowsHelpRequests(argc, argv);
        app.parse(argc, arguments.data());
#else
        app.parse(argc, argv);
#endif
    } catch (const CLI::ParseError& error) {
        if (const std::optional<std::string> word = UnknownSubcommand(app, error)) {
            std::cerr << Filled(gettext("Unknown subcommand: %s\nRun with --help for the list."),
                                word->c_str())
                      << '\n';
            return kUsageError;
        }
        // CLI11 prints help, the version or the error; its own exit codes for a bad command
        // line vary by kind, and ours is one code.
        return app.exit(error) == kSuccess ? kSuccess : kUsageError;
    }
    return line.RunParsed().value_or(kUsageError);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
    // The manifest makes the program's strings UTF-8; a console shows its own code page unless
    // told to read them so.
    ::SetConsoleOutputCP(CP_UTF8);
    // What a script reads is the same bytes on both systems: lines end in LF, not CR LF.
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
    // A firmware read from standard input is bytes: text mode would end it at the first Ctrl+Z
    // and drop every CR before an LF.
    ::_setmode(::_fileno(stdin), _O_BINARY);
#endif
    UseUserLanguage();
    StandardOutput output;
    return ExitAfterFlushingOutput(RunCommandLine(argc, argv), output);
}
