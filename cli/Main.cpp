// tessel-cli: argument parsing and dispatch to the subcommands.

#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif
#include <CLI/CLI.hpp>

#include <cstring>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/Gettext.h"
#include "cli/PictureIdArgument.h"
#include "cli/StandardOutput.h"
#include "cli/Translation.h"
#include "cli/UsageErrors.h"

namespace {

using namespace tessel::cli;

// Pairs a subcommand with the work it starts. The parent CLI::App owns the object behind app, so
// the pointer is valid only as long as that parent.
struct Subcommand {
    CLI::App* app;
    std::function<int()> run;
};

CLI::Option* AddFirmware(CLI::App* command, std::string& firmware) {
    return command->add_option("FIRMWARE", firmware, gettext("The firmware file"))->required();
}

// For the commands that only read their firmware, which may come from standard input.
CLI::Option* AddReadFirmware(CLI::App* command, std::string& firmware) {
    return command
        ->add_option("FIRMWARE", firmware,
                     gettext("The firmware file, or - to read it from standard input"))
        ->required();
}

CLI::Option* AddPictureId(CLI::App* command, uint32_t& id) {
    return command->add_option("ID", id, gettext("The picture's ID, in decimal"))
        ->required()
        ->transform(PictureIdValidator());
}

CLI::Option* AddAllFormats(CLI::App* command, bool& allFormats) {
    return command->add_flag("--all-formats", allFormats,
                             gettext("Work with RGB565 pictures too, not only ARGB4444 ones"));
}

// The words of a choice, for CLI11 to check what is typed against.
template <typename Choice, size_t kCount>
std::vector<std::string> NamesOf(const Choice (&choices)[kCount], const char* (*name)(Choice)) {
    // The array is taken by reference, so its length is deduced and a choice added to the table
    // appears here with no other change.
    std::vector<std::string> names;
    for (const Choice choice : choices) {
        names.emplace_back(name(choice));
    }
    return names;
}

template <typename Arguments>
void AddDither(CLI::App* command, Arguments& arguments) {
    command
        ->add_option_function<std::string>(
            "--dither",
            [&arguments](const std::string& name) {
                arguments.dither = *tessel::DitherModeNamed(name);
            },
            gettext("How colours narrow to the picture's steps: classic (the default, as the "
                    "window's Load PNG does), ordered (a pattern centred on the steps), diffusion "
                    "(for photographs) or nearest (for flat artwork); every mode keeps the "
                    "colours a picture stores exactly"))
        ->type_name(gettext("MODE"))
        ->check(CLI::IsMember(NamesOf(tessel::kDitherModes, tessel::DitherModeName)));
}

template <typename Arguments>
void AddConversion(CLI::App* command, Arguments& arguments) {
    AddDither(command, arguments);
    command
        ->add_option_function<std::string>(
            "--fit",
            [&arguments](const std::string& name) { arguments.fit = tessel::FitWayNamed(name); },
            gettext("Scale a PNG of another size, up to 16384 pixels on a side, to the picture: "
                    "stretch, contain (whole, on transparent borders) or cover (cropped to fill); "
                    "without it such a PNG is refused"))
        ->type_name(gettext("WAY"))
        ->check(CLI::IsMember(NamesOf(tessel::kFitWays, tessel::FitWayName)));
}

CLI::Option* AddOutput(CLI::App* command, std::string& output) {
    return command->add_option("-o,--output", output,
                               gettext("Save the changed firmware here instead of over FIRMWARE"));
}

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
    // CLI11 reports --help and --version by throwing too, with an exit code of success. Without
    // this test, a stray word next to --help could be reported as an unknown subcommand.
    const bool helpOrVersion = error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success);
    // Once a subcommand has been recognized, the error concerns its own arguments, and a leftover
    // word is not a mistyped subcommand.
    if (helpOrVersion || !app.get_subcommands().empty()) {
        return std::nullopt;
    }
    // remaining() holds the words that CLI11 could not place. For "--foo lst" the first is passed
    // over as an option and "lst" is returned. An empty argument counts as a word.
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
    std::vector<Subcommand> subcommands;

    InfoArguments info;
    CLI::App* command = app.add_subcommand(
        "info",
        gettext("The header version, the partitions with their checksums, the picture counts"));
    AddReadFirmware(command, info.firmware);
    command->add_flag("--json", info.json, gettext("Print JSON"));
    subcommands.push_back({command, [&] { return RunInfo(info, console); }});

    ListArguments list;
    command = app.add_subcommand(
        "list",
        gettext("The pictures as the window lists them: ID, width, height, format per line"));
    AddReadFirmware(command, list.firmware);
    command->add_flag("--all", list.all,
                      gettext("Every mapped picture once, in ascending ID order"));
    AddAllFormats(command, list.allFormats);
    command->add_flag("--json", list.json, gettext("Print JSON"));
    subcommands.push_back({command, [&] { return RunList(list, console); }});

    VerifyArguments verify;
    command = app.add_subcommand(
        "verify",
        gettext("Exit 0 when every stored partition checksum is the one saving would write, 1 "
                "when one is not, 2 when the firmware cannot be read"));
    AddReadFirmware(command, verify.firmware);
    subcommands.push_back({command, [&] { return RunVerify(verify, console); }});

    ExportArguments exportOne;
    command =
        app.add_subcommand("export", gettext("Write one ARGB4444 picture as an 8-bit RGBA PNG"));
    AddReadFirmware(command, exportOne.firmware);
    AddPictureId(command, exportOne.id);
    command
        ->add_option("OUT", exportOne.png,
                     gettext("The PNG file to write, or - to write it to standard output"))
        ->required();
    AddAllFormats(command, exportOne.allFormats);
    subcommands.push_back({command, [&] { return RunExport(exportOne, console); }});

    ExportAllArguments exportAll;
    command = app.add_subcommand(
        "export-all",
        gettext("Write every listed picture as DIR/pic<ID>.png, creating DIR if needed"));
    AddReadFirmware(command, exportAll.firmware);
    command->add_option("DIR", exportAll.folder, gettext("The folder to write into"))->required();
    AddAllFormats(command, exportAll.allFormats);
    command
        ->add_option(
            "--changed-from", exportAll.changedFrom,
            gettext("Only the pictures whose words differ from ORIGINAL's picture of the same "
                    "ID and size: the folder is then a theme"))
        ->option_text("ORIGINAL");
    subcommands.push_back({command, [&] { return RunExportAll(exportAll, console); }});

    ImportArguments importOne;
    command = app.add_subcommand(
        "import",
        gettext("Replace one picture from a PNG as Load PNG does, then save the firmware"));
    AddFirmware(command, importOne.firmware);
    AddPictureId(command, importOne.id);
    command->add_option("PNG", importOne.png, gettext("The PNG file to read"))->required();
    AddOutput(command, importOne.output);
    AddAllFormats(command, importOne.allFormats);
    AddConversion(command, importOne);
    subcommands.push_back({command, [&] { return RunImport(importOne, console); }});

    ImportAllArguments importAll;
    command = app.add_subcommand(
        "import-all",
        gettext(
            "Replace pictures from DIR's pic<ID>.png files as Load All PNGs does, then save once; "
            "a refused file writes nothing"));
    AddFirmware(command, importAll.firmware);
    command->add_option("DIR", importAll.folder, gettext("The folder to read"))->required();
    AddOutput(command, importAll.output);
    AddAllFormats(command, importAll.allFormats);
    AddConversion(command, importAll);
    command->add_flag(
        "--skip-mismatched", importAll.skipMismatched,
        gettext("Pass over each file that names no picture, is not the picture's size or "
                "cannot be read, listing it on standard error, instead of stopping; exit 3 "
                "when any was passed over"));
    CLI::Option* skipMismatched = command->get_option("--skip-mismatched");
    // One or the other, as the synopsis shows them: --check already passes over what
    // --skip-mismatched would, and writing nothing is what it is asked for.
    command
        ->add_flag("--check", importAll.check,
                   gettext("Do what --skip-mismatched does, but write nothing"))
        ->excludes(skipMismatched);
    command
        ->add_option(
            "--made-for", importAll.madeFor,
            gettext("DIR is a theme made for ORIGINAL: each file goes to the picture of FIRMWARE "
                    "that its picture of ORIGINAL was found to be (as port places it), and the "
                    "files that have no place are passed over as --skip-mismatched does"))
        ->option_text("ORIGINAL");
    subcommands.push_back({command, [&] { return RunImportAll(importAll, console); }});

    DiffArguments diff;
    command = app.add_subcommand(
        "diff",
        gettext(
            "The pictures A and B hold differently, in A's order: ID, then changed, size W\u00D7H "
            "\u2192 W\u00D7H, only in A or only in B; exit 0 when none differ, 1 when some do, 2 "
            "when a firmware cannot be read"));
    command
        ->add_option("A", diff.firmwareA,
                     gettext("The first firmware file, or - to read it from standard input"))
        ->required();
    command
        ->add_option("B", diff.firmwareB,
                     gettext("The second firmware file, or - to read it from standard input"))
        ->required();
    command->add_flag("--json", diff.json, gettext("Print JSON"));
    AddAllFormats(command, diff.allFormats);
    subcommands.push_back({command, [&] { return RunDiff(diff, console); }});

    PortArguments port;
    command = app.add_subcommand(
        "port",
        gettext("Copy a theme made for ORIGINAL into OUT renamed for TARGET: each pic<ID>.png "
                "goes to the ID of TARGET's picture that its picture of ORIGINAL was found to "
                "be, by content; one line per file: OLD, NEW (or -), exact, similar, missing, "
                "ambiguous or not in original"));
    command->add_option("THEME", port.theme, gettext("The theme's folder"))->required();
    command->add_option("--from", port.original, gettext("The firmware the theme was made for"))
        ->option_text("ORIGINAL")
        ->required();
    command->add_option("--to", port.target, gettext("The firmware to carry the theme to"))
        ->option_text("TARGET")
        ->required();
    command
        ->add_option("-o,--output", port.output,
                     gettext("The folder to write the renamed copies to"))
        ->option_text("OUT")
        ->required();
    AddAllFormats(command, port.allFormats);
    command->add_flag("--json", port.json, gettext("Print JSON"));
    subcommands.push_back({command, [&] { return RunPort(port, console); }});

    MakeThemeArguments makeTheme;
    command = app.add_subcommand(
        "make-theme",
        gettext("Write a theme file of what EDITED changed from ORIGINAL: a zip of the changed "
                "pictures as pic<ID>.png and theme.json, which lets apply-theme find where each "
                "belongs in any firmware; unzipped, it is a folder import-all reads"));
    command->add_option("ORIGINAL", makeTheme.original, gettext("The firmware before the edit"))
        ->required();
    command->add_option("EDITED", makeTheme.edited, gettext("The edited firmware"))->required();
    command->add_option("-o,--output", makeTheme.output, gettext("The theme file to write"))
        ->option_text("THEME.zip")
        ->required();
    AddAllFormats(command, makeTheme.allFormats);
    subcommands.push_back({command, [&] { return RunMakeTheme(makeTheme, console); }});

    ApplyThemeArguments applyTheme;
    command = app.add_subcommand(
        "apply-theme",
        gettext("Apply a theme file to FIRMWARE, each picture where its original is found by "
                "content, then save; one line per picture: ID, the pictures it went to (or -), "
                "exact, similar, missing or ambiguous; exit 3 when some were not placed, 2 when "
                "FIRMWARE or THEME cannot be read"));
    AddFirmware(command, applyTheme.firmware);
    command->add_option("THEME", applyTheme.theme, gettext("The theme file to read"))->required();
    AddOutput(command, applyTheme.output);
    AddDither(command, applyTheme);
    command->add_flag("--check", applyTheme.check,
                      gettext("Do everything but write: say where each picture goes"));
    subcommands.push_back({command, [&] { return RunApplyTheme(applyTheme, console); }});

    ExportSheetArguments exportSheet;
    command = app.add_subcommand(
        "export-sheet",
        gettext("Write every listed picture onto one RGBA PNG, in rows up to 2048 pixels wide, "
                "and its layout beside it as the same name with .json"));
    AddReadFirmware(command, exportSheet.firmware);
    command->add_option("-o,--output", exportSheet.output, gettext("The sheet to write"))
        ->option_text("SHEET.png")
        ->required();
    AddAllFormats(command, exportSheet.allFormats);
    command
        ->add_option("--changed-from", exportSheet.changedFrom,
                     gettext("Only the pictures whose words differ from ORIGINAL's picture of "
                             "the same ID and size"))
        ->option_text("ORIGINAL");
    subcommands.push_back({command, [&] { return RunExportSheet(exportSheet, console); }});

    ImportSheetArguments importSheet;
    command = app.add_subcommand(
        "import-sheet",
        gettext("Replace every picture whose cell of SHEET differs from what export writes for "
                "it now, as Load PNG does, then save; the layout is read from beside SHEET"));
    AddFirmware(command, importSheet.firmware);
    command->add_option("SHEET", importSheet.sheet, gettext("The sheet to read"))->required();
    AddOutput(command, importSheet.output);
    AddDither(command, importSheet);
    command->add_flag("--check", importSheet.check,
                      gettext("Do everything but write: say which pictures would change"));
    subcommands.push_back({command, [&] { return RunImportSheet(importSheet, console); }});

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
    for (const Subcommand& subcommand : subcommands) {
        if (subcommand.app->parsed()) {
            return subcommand.run();
        }
    }
    return kUsageError;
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
