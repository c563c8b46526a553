// tessel-cli diff of two 64 MiB firmwares of 5,000 pictures beside cmp of the same files: both
// read every byte of both files (the files hold the same pictures, so neither stops early), so
// the ratio is what finding and comparing the pictures costs beyond reading the files.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FirmwareBuilder.h"

extern char** environ;

namespace {

using namespace tessel;

constexpr uint32_t kPictures = 5000;
// 80 x 80 words a picture: 5,000 of them fill most of 64 MiB.
constexpr uint32_t kSide = 80;
constexpr uint32_t kFirmwareBytes = 64u << 20;

struct FirmwarePair {
    std::string folder = (std::filesystem::temp_directory_path() /
                          ("tessel-diff-bench-" + std::to_string(::getpid())))
                             .string();
    std::string a = folder + "/a.bin";
    std::string b = folder + "/b.bin";

    FirmwarePair() {
        std::filesystem::create_directories(folder);
        fixtures::FirmwareSpec spec;
        for (uint32_t id = 0; id < kPictures; ++id) {
            spec.pictures.push_back({id, kSide, kSide});
        }
        const auto pictureBytes = static_cast<uint32_t>(fixtures::BuildFirmware(spec).bytes.size());
        if (pictureBytes < kFirmwareBytes) {
            spec.extraPartitions = {
                {fixtures::FourCc("aupd"), kFirmwareBytes - pictureBytes, 0xA5}};
        }
        const std::vector<uint8_t> bytes = fixtures::BuildFirmware(spec).bytes;
        fixtures::WriteFile(a, bytes);
        fixtures::WriteFile(b, bytes);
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

// Runs `arguments` (no shell) with its output thrown away; its exit status.
int Run(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return -1;
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_DiffCommand(benchmark::State& state) {
    Files();  // written before the clock starts
    for (auto _ : state) {
        if (Run({TESSEL_CLI_PATH, "diff", Files().a, Files().b}) != 0) {
            state.SkipWithError("tessel-cli diff did not find the files the same");
            return;
        }
    }
}
BENCHMARK(BM_DiffCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Cmp(benchmark::State& state) {
    Files();
    for (auto _ : state) {
        if (Run({"cmp", "-s", Files().a, Files().b}) != 0) {
            state.SkipWithError("cmp did not find the files the same");
            return;
        }
    }
}
BENCHMARK(BM_Cmp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
