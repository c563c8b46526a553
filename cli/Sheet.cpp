// tessel-cli export-sheet and import-sheet: every picture on one PNG, and back.

#include "cli/Gettext.h"

#include "cli/ChosenFormats.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "cli/ExitStatus.h"
#include "cli/FirmwareFile.h"
#include "cli/ProgressLine.h"
#include "cli/Texts.h"
#include "cli/Translation.h"
#include "texts/SharedTexts.h"
#include "theme/SheetExport.h"
#include "theme/SheetImport.h"

namespace tessel::cli {

int RunExportSheet(const ExportSheetArguments& arguments, Console console) {
    const PictureFormats formats = ChosenFormats(arguments.allFormats);
    return RunOnPicturesToExport(
        arguments.firmware, arguments.changedFrom, formats, console,
        [&](FirmwareImage& firmware, const std::vector<uint32_t>& ids) {
            ProgressLine progress(console, gettext("Exporting"));
            const Expected<ExportedSheet> sheet =
                ExportSheet(firmware, ids, formats, arguments.output, progress.Callback());
            progress.Clear();
            if (!sheet) {
                console.err << texts::MessageWithDetail(sheet.error()) << '\n';
                return kRefused;
            }
            // An empty picture has nothing to edit, as export-all says of it.
            for (const Error& passedOver : sheet->passedOver) {
                console.err << texts::Message(passedOver) << '\n';
            }
            const size_t cells = sheet->layout.cells.size();
            console.out << tessel::texts::WroteSheet(cells, Grouped(cells), arguments.output,
                                                     LayoutPathFor(arguments.output),
                                                     UserLanguage())
                        << '\n';
            return kSuccess;
        });
}

int RunImportSheet(const ImportSheetArguments& arguments, Console console) {
    const std::string& target = SaveTarget(arguments.firmware, arguments.output);
    if (!arguments.check && !WritableTarget(target, console.err)) {
        return kRefused;
    }
    return RunOnFirmware(
        LoadFirmware(arguments.firmware, console.err), kRefused, [&](FirmwareImage& firmware) {
            ProgressLine progress(console, gettext("Importing"));
            const ImportOptions options{true, PictureFormats::kAll, arguments.dither, std::nullopt};
            const Expected<ImportedSheet> imported =
                ImportSheet(firmware, arguments.sheet, options, progress.Callback());
            progress.Clear();
            if (!imported) {
                console.err << texts::MessageWithDetail(imported.error()) << '\n';
                return kRefused;
            }
            for (const SheetCellOutcome& cell : imported->cells) {
                if (cell.alphaIgnored) {
                    console.err << texts::AlphaNotStored(arguments.sheet, cell.id) << '\n';
                }
            }
            if (!arguments.check && !SaveFirmware(firmware, target, console.err)) {
                return kRefused;
            }
            for (const SheetCellOutcome& cell : imported->cells) {
                if (cell.replaced) {
                    console.out << cell.id << '\t' << arguments.sheet << '\n';
                }
            }
            return kSuccess;
        });
}

void AddSheetCommands(CommandLine& line) {
    const auto exportSheet = std::make_shared<ExportSheetArguments>();
    CLI::App* command = line.Add(
        "export-sheet",
        gettext("Write every listed picture onto one RGBA PNG, in rows up to 2048 pixels wide, "
                "and its layout beside it as the same name with .json"),
        exportSheet, RunExportSheet);
    AddReadFirmware(command, exportSheet->firmware);
    command->add_option("-o,--output", exportSheet->output, gettext("The sheet to write"))
        ->option_text("SHEET.png")
        ->required();
    AddAllFormats(command, exportSheet->allFormats);
    command
        ->add_option("--changed-from", exportSheet->changedFrom,
                     gettext("Only the pictures whose words differ from ORIGINAL's picture of "
                             "the same ID and size"))
        ->option_text("ORIGINAL");

    const auto importSheet = std::make_shared<ImportSheetArguments>();
    command = line.Add(
        "import-sheet",
        gettext("Replace every picture whose cell of SHEET differs from what export writes for "
                "it now, as Load PNG does, then save; the layout is read from beside SHEET"),
        importSheet, RunImportSheet);
    AddFirmware(command, importSheet->firmware);
    command->add_option("SHEET", importSheet->sheet, gettext("The sheet to read"))->required();
    AddOutput(command, importSheet->output);
    AddDither(command, importSheet->dither);
    command->add_flag("--check", importSheet->check,
                      gettext("Do everything but write: say which pictures would change"));
}

}  // namespace tessel::cli
