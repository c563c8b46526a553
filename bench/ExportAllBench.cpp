// tessel-cli export-all of a firmware of 2,500 pictures of mixed sizes, up to 320 x 240, beside
// import-all of the folder it writes into a firmware whose pictures differ from the files, both
// through the commands' own code: each reads one firmware, converts every picture one way and
// writes safely. Writing a PNG compresses what reading one inflates, so export-all is the slower
// of the two; it should stay within 2 x of import-all. Each run writes over the files of the run
// before, as exporting a theme again does.

#include <benchmark/benchmark.h>

#include "ArtworkFirmware.h"
#include "CommandRuns.h"

namespace {

using namespace tessel;

constexpr uint32_t kPictures = 2500;

using Workspace = bench::ArtworkWorkspace;

const Workspace& TheWorkspace() {
    static const Workspace workspace("export-all-bench", kPictures);
    return workspace;
}

void BM_ExportAllCommand(benchmark::State& state) {
    const Workspace& workspace = TheWorkspace();
    RunExportAllCommand(state, workspace.firmware, workspace.pngs);
}
// Wall-clock time decides the iterations: the work is spread over threads.
BENCHMARK(BM_ExportAllCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportAllOfExportedFolder(benchmark::State& state) {
    const Workspace& workspace = TheWorkspace();
    RunImportAllCommand(state, workspace.differing, workspace.pngs, workspace.output);
}
BENCHMARK(BM_ImportAllOfExportedFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
