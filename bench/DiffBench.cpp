// Whole tessel-cli processes on 64 MiB firmwares of 5,000 pictures, which fill their OS
// partitions, each beside the plain tool that reads the same bytes: list beside cat to
// /dev/null, and diff beside cmp of the same two files (they hold the same pictures, so
// neither stops early). The ratios are what holding a file, finding and comparing its pictures
// cost beyond reading it; each command's peak memory is its counter peak_mib.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "WholeProcess.h"
#include "tests/fixtures/FirmwareBuilder.h"

namespace {

using namespace tessel;

constexpr uint32_t kPictures = 5000;
constexpr uint32_t kFirmwareBytes = 64u << 20;

struct FirmwarePair {
    std::string folder = (std::filesystem::temp_directory_path() /
                          ("tessel-diff-bench-" + std::to_string(::getpid())))
                             .string();
    std::string a = folder + "/a.bin";
    std::string b = folder + "/b.bin";

    FirmwarePair() {
        std::filesystem::create_directories(folder);
        if (!bench::RunInChildProcess([this] {
                const std::vector<uint8_t> bytes =
                    fixtures::BuildFirmware(fixtures::FilledFirmwareSpec(kPictures, kFirmwareBytes))
                        .bytes;
                fixtures::WriteFile(a, bytes);
                fixtures::WriteFile(b, bytes);
                return true;
            })) {
            throw std::runtime_error("the firmwares could not be written");
        }
    }
    ~FirmwarePair() {
        if (std::getenv("TESSEL_KEEP_BENCH_FILES") == nullptr) {
            std::filesystem::remove_all(folder);
        }
    }
};

const FirmwarePair& Files() {
    static const FirmwarePair pair;
    return pair;
}

// Runs the command once per iteration; its peak memory becomes the counter peak_mib.
void RunCommand(benchmark::State& state, const std::vector<std::string>& arguments,
                const char* failure) {
    Files();  // written before the clock starts
    double peak = 0;
    for (auto _ : state) {
        const bench::ProcessEnd end = bench::RunProcess(arguments);
        if (end.status != 0) {
            state.SkipWithError(failure);
            return;
        }
        peak = std::max(peak, end.peakMebibytes);
    }
    state.counters["peak_mib"] = peak;
}

void BM_ListCommand(benchmark::State& state) {
    RunCommand(state, {TESSEL_CLI_PATH, "list", Files().a}, "tessel-cli list failed");
}
BENCHMARK(BM_ListCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Cat(benchmark::State& state) {
    RunCommand(state, {"cat", Files().a}, "cat failed");  // its output goes to /dev/null
}
BENCHMARK(BM_Cat)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DiffCommand(benchmark::State& state) {
    RunCommand(state, {TESSEL_CLI_PATH, "diff", Files().a, Files().b},
               "tessel-cli diff did not find the files the same");
}
BENCHMARK(BM_DiffCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Cmp(benchmark::State& state) {
    RunCommand(state, {"cmp", "-s", Files().a, Files().b}, "cmp did not find the files the same");
}
BENCHMARK(BM_Cmp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
