// tessel-cli export-sheet and import-sheet: every picture on one PNG, and back.

#include "cli/Gettext.h"

#include "cli/ChosenFormats.h"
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

}  // namespace tessel::cli
