// Sheets of 3,000 pictures of a firmware's mix (up to 320 x 240), through the commands' own
// code, each beside the command that does the same work file by file: export-sheet beside
// export-all of the same firmware, and import-sheet beside import-all into a firmware whose
// pictures are drawn otherwise, so that both convert every picture and save once. And the peak
// memory of import-sheet as a process of its own, against 3 x the sheet decoded plus the
// firmware.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ArtworkFirmware.h"
#include "CommandRuns.h"
#include "WholeProcess.h"
#include "cli/Commands.h"

namespace {

using namespace tessel;

constexpr uint32_t kPictures = 3000;
constexpr double kBytesPerMebibyte = 1024.0 * 1024.0;

struct SheetWorkspace {
    bench::ArtworkWorkspace files{"sheet-bench", kPictures};
    std::string sheet = (files.folder / "sheet.png").string();
    // Where the export benchmark writes, so that the sheet the imports read stays as it is.
    std::string exportedSheet = (files.folder / "exported.png").string();
    double decodedMebibytes = 0;
    double firmwareMebibytes = 0;

    SheetWorkspace() {
        std::ostringstream out;
        std::ostringstream err;
        if (cli::RunExportSheet({files.firmware, sheet}, {out, err}) != 0) {
            throw std::runtime_error(err.str());
        }
        // The size the layout gives, read from the sheet's header: width and height at 16.
        const std::vector<uint8_t> png = fixtures::ReadFile(sheet);
        const auto be32 = [&png](size_t at) {
            return uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 |
                   uint32_t{png[at + 2]} << 8 | png[at + 3];
        };
        decodedMebibytes = 4.0 * be32(16) * be32(20) / kBytesPerMebibyte;
        firmwareMebibytes =
            static_cast<double>(std::filesystem::file_size(files.differing)) / kBytesPerMebibyte;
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

// peak_share: the peak over the bound, met below 1.
void BM_ImportSheetPeakMemory(benchmark::State& state) {
    const SheetWorkspace& workspace = Workspace();
    double peak = 0;
    for (auto _ : state) {
        const bench::ProcessEnd end =
            bench::RunProcess({TESSEL_CLI_PATH, "import-sheet", workspace.files.differing,
                               workspace.sheet, "-o", workspace.files.output});
        if (end.status != 0) {
            state.SkipWithError("tessel-cli import-sheet failed");
            return;
        }
        peak = std::max(peak, end.peakMebibytes);
    }
    const double bound = 3 * workspace.decodedMebibytes + workspace.firmwareMebibytes;
    state.counters["peak_mib"] = peak;
    state.counters["bound_mib"] = bound;
    state.counters["peak_share"] = peak / bound;
}
BENCHMARK(BM_ImportSheetPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
