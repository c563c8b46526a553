// The peak memory of tessel-cli import-sheet as a process of its own, on the sheet of 3,000
// pictures of a firmware's mix that sheet_bench times, against 3 x the sheet decoded plus the
// firmware. A spawned command reports at least the peak of the program that spawned it, so this
// program holds nothing large: the firmwares and the sheet are made in a child process.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ArtworkFirmware.h"
#include "WholeProcess.h"
#include "cli/Commands.h"

namespace {

using namespace tessel;

constexpr uint32_t kPictures = 3000;
constexpr double kBytesPerMebibyte = 1024.0 * 1024.0;

struct Files {
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("tessel-sheet-memory-bench-" + std::to_string(::getpid()));
    std::string firmware = (folder / "firmware.bin").string();
    std::string differing = (folder / "differing.bin").string();
    std::string sheet = (folder / "sheet.png").string();
    std::string output = (folder / "out.bin").string();
    double decodedMebibytes = 0;
    double firmwareMebibytes = 0;

    Files() {
        std::filesystem::create_directories(folder);
        if (!bench::RunInChildProcess([this] {
                fixtures::WriteFile(firmware, bench::ArtworkFirmware(kPictures));
                fixtures::WriteFile(differing, bench::ArtworkFirmware(kPictures, 1));
                std::ostringstream out;
                std::ostringstream err;
                return cli::RunExportSheet({firmware, sheet}, {out, err}) == 0;
            })) {
            throw std::runtime_error("the firmwares and the sheet could not be written");
        }
        // The sheet's size, from its header: width and height at 16.
        const std::vector<uint8_t> png = fixtures::ReadFile(sheet);
        const auto be32 = [&png](size_t at) {
            return uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 |
                   uint32_t{png[at + 2]} << 8 | png[at + 3];
        };
        decodedMebibytes = 4.0 * be32(16) * be32(20) / kBytesPerMebibyte;
        firmwareMebibytes =
            static_cast<double>(std::filesystem::file_size(differing)) / kBytesPerMebibyte;
    }
    ~Files() {
        if (std::getenv("TESSEL_KEEP_BENCH_FILES") == nullptr) {
            std::filesystem::remove_all(folder);
        }
    }
};

const Files& TheFiles() {
    static const Files files;
    return files;
}

// peak_share: the peak over the bound, met below 1.
void BM_ImportSheetPeakMemory(benchmark::State& state) {
    const Files& files = TheFiles();
    double peak = 0;
    for (auto _ : state) {
        const bench::ProcessEnd end = bench::RunProcess(
            {TESSEL_CLI_PATH, "import-sheet", files.differing, files.sheet, "-o", files.output});
        if (end.status != 0) {
            state.SkipWithError("tessel-cli import-sheet failed");
            return;
        }
        peak = std::max(peak, end.peakMebibytes);
    }
    const double bound = 3 * files.decodedMebibytes + files.firmwareMebibytes;
    state.counters["peak_mib"] = peak;
    state.counters["bound_mib"] = bound;
    state.counters["peak_share"] = peak / bound;
}
BENCHMARK(BM_ImportSheetPeakMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
