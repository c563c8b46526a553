#include "cli/CommandLine.h"

#include "cli/PictureIdArgument.h"
#include "cli/Translation.h"
#include "texts/SharedTexts.h"

namespace tessel::cli {

namespace {

// The words of a choice, for CLI11 to check what is typed against.
template <typename Choice, size_t kCount>
std::vector<std::string> NamesOf(const Choice (&choices)[kCount], const char* (*name)(Choice)) {
    std::vector<std::string> names;
    for (const Choice choice : choices) {
        names.emplace_back(name(choice));
    }
    return names;
}

}  // namespace

std::optional<int> CommandLine::RunParsed() const {
    for (const Subcommand& subcommand : m_subcommands) {
        if (subcommand.app->parsed()) {
            return subcommand.run(m_console);
        }
    }
    return std::nullopt;
}

CLI::Option* AddFirmware(CLI::App* command, std::string& firmware) {
    return command->add_option("FIRMWARE", firmware, gettext("The firmware file"))->required();
}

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
    const std::string help = Filled(
        // TRANSLATORS: The names of the picture formats the option adds ("RGB565"), then of
        // those worked with without it ("ARGB4444").
        gettext("Work with %s pictures too, not only %s ones"), texts::FormatNames(false).c_str(),
        texts::FormatNames(true).c_str());
    return command->add_flag("--all-formats", allFormats, help);
}

CLI::Option* AddOutput(CLI::App* command, std::string& output) {
    return command->add_option("-o,--output", output,
                               gettext("Save the changed firmware here instead of over FIRMWARE"));
}

void AddDither(CLI::App* command, DitherMode& dither) {
    command
        ->add_option_function<std::string>(
            "--dither", [&dither](const std::string& name) { dither = *DitherModeNamed(name); },
            gettext("How colours narrow to the picture's steps: classic (the default, as the "
                    "window's Load PNG does), ordered (a pattern centred on the steps), diffusion "
                    "(for photographs) or nearest (for flat artwork); every mode keeps the "
                    "colours a picture stores exactly"))
        ->type_name(gettext("MODE"))
        ->check(CLI::IsMember(NamesOf(kDitherModes, DitherModeName)));
}

void AddFit(CLI::App* command, std::optional<FitWay>& fit) {
    command
        ->add_option_function<std::string>(
            "--fit", [&fit](const std::string& name) { fit = FitWayNamed(name); },
            gettext("Scale a PNG of another size, up to 16384 pixels on a side, to the picture: "
                    "stretch, contain (whole, on transparent borders) or cover (cropped to fill); "
                    "without it such a PNG is refused"))
        ->type_name(gettext("WAY"))
        ->check(CLI::IsMember(NamesOf(kFitWays, FitWayName)));
}

}  // namespace tessel::cli
