// Sheets of 3,000 pictures of a firmware's mix (up to 320 x 240), through the commands' own
// code, each beside the command that does the same work file by file: export-sheet beside
// export-all of the same firmware, and import-sheet beside import-all into a firmware whose
// pictures are drawn otherwise, so that both convert every picture and save once. The peak
// memory of import-sheet is measured apart (SheetMemoryBench.cpp), by a program that holds
// nothing large itself.

#include <benchmark/benchmark.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "ArtworkFirmware.h"
#include "CommandRuns.h"
#include "cli/Commands.h"

namespace {

using namespace tessel;

constexpr uint32_t kPictures = 3000;

struct SheetWorkspace {
    bench::ArtworkWorkspace files{"sheet-bench", kPictures};
    std::string sheet = (files.folder / "sheet.png").string();
    // Where the export benchmark writes, so that the sheet the imports read stays as it is.
    std::string exportedSheet = (files.folder / "exported.png").string();

    SheetWorkspace() {
        std::ostringstream out;
        std::ostringstream err;
        if (cli::RunExportSheet({files.firmware, sheet}, {out, err}) != 0) {
            throw std::runtime_error(err.str());
        }
    }
};

const SheetWorkspace& Workspace() {
    static const SheetWorkspace workspace;
    return workspace;
}

void BM_ExportAllOfSheetPictures(benchmark::State& state) {
    RunExportAllCommand(state, Workspace().files.firmware, Workspace().files.pngs);
}
BENCHMARK(BM_ExportAllOfSheetPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportSheetCommand(benchmark::State& state) {
    const SheetWorkspace& workspace = Workspace();
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        if (cli::RunExportSheet({workspace.files.firmware, workspace.exportedSheet}, {out, err}) !=
            0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        out.str({});
    }
}
BENCHMARK(BM_ExportSheetCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportAllOfSheetPictures(benchmark::State& state) {
    const bench::ArtworkWorkspace& files = Workspace().files;
    RunImportAllCommand(state, files.differing, files.pngs, files.output);
}
BENCHMARK(BM_ImportAllOfSheetPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportSheetCommand(benchmark::State& state) {
    const SheetWorkspace& workspace = Workspace();
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        if (cli::RunImportSheet(
                {workspace.files.differing, workspace.sheet, workspace.files.output}, {out, err}) !=
            0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        out.str({});
    }
}
BENCHMARK(BM_ImportSheetCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
