// Theme files on firmwares of 5,000 pictures of artwork (icons, glyphs and a few larger
// pictures, about 8 KiB each, drawn as bench/ArtworkFirmware.h draws them), through the
// commands' own code: make-theme of an edit that restyled one picture
// in five, beside reading the original and the edited firmware as make-theme reads them; and
// apply-theme of that theme to a firmware holding the same pictures with every ID moved and the
// table shuffled, which finds each picture by its hash, decodes its PNG and saves, beside reading
// that firmware and the theme file's bytes; and apply-theme --check, everything but the save.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ArtworkFirmware.h"
#include "cli/Commands.h"
#include "cli/FirmwareFile.h"
#include "model/FirmwareLoading.h"
#include "tests/fixtures/FirmwareBuilder.h"

namespace {

using namespace tessel;

constexpr uint32_t kPictures = 5000;
constexpr uint32_t kRestyledEvery = 5;
constexpr uint32_t kMovedBy = 100000;
constexpr bench::PictureSize kSizes[] = {{96, 64}, {64, 64}, {48, 48}, {32, 32}, {80, 80}};

// Artwork repeats itself over a few hundred looks; the first two words make each look its own,
// so that no picture is stored twice.
fixtures::PictureSpec Drawn(uint32_t id, uint32_t look, bench::PictureSize size) {
    fixtures::PictureSpec picture(id, size.width, size.height);
    picture.words = bench::Artwork(look, size);
    picture.words[0] = static_cast<uint16_t>(look);
    picture.words[1] = static_cast<uint16_t>(look >> 16);
    return picture;
}

struct Workspace {
    std::string folder = (std::filesystem::temp_directory_path() /
                          ("tessel-theme-bench-" + std::to_string(::getpid())))
                             .string();
    std::string original = folder + "/original.bin";
    std::string edited = folder + "/edited.bin";
    std::string target = folder + "/target.bin";
    std::string theme = folder + "/theme.zip";
    std::string output = folder + "/out.bin";

    Workspace() {
        std::filesystem::create_directories(folder);
        fixtures::FirmwareSpec originalSpec;
        fixtures::FirmwareSpec editedSpec;
        fixtures::FirmwareSpec targetSpec;
        for (uint32_t id = 0; id < kPictures; ++id) {
            const bench::PictureSize size = kSizes[id % std::size(kSizes)];
            originalSpec.pictures.push_back(Drawn(id, id, size));
            const uint32_t look = id % kRestyledEvery == 0 ? id + kMovedBy : id;
            editedSpec.pictures.push_back(Drawn(id, look, size));
            targetSpec.pictures.push_back(Drawn(id + kMovedBy, id, size));
        }
        std::shuffle(targetSpec.pictures.begin(), targetSpec.pictures.end(), std::mt19937(7));
        fixtures::WriteFile(original, fixtures::BuildFirmware(originalSpec).bytes);
        fixtures::WriteFile(edited, fixtures::BuildFirmware(editedSpec).bytes);
        fixtures::WriteFile(target, fixtures::BuildFirmware(targetSpec).bytes);
        std::ostringstream out;
        std::ostringstream err;
        if (cli::RunMakeTheme({original, edited, theme}, {out, err}) != 0) {
            throw std::runtime_error(err.str());
        }
    }
    ~Workspace() {
        if (std::getenv("TESSEL_KEEP_BENCH_FILES") == nullptr) {
            std::filesystem::remove_all(folder);
        }
    }
};

const Workspace& Files() {
    static const Workspace workspace;
    return workspace;
}

void BM_ReadOriginalAndEdited(benchmark::State& state) {
    const Workspace& files = Files();
    std::ostringstream err;
    for (auto _ : state) {
        const cli::FirmwarePair pair = cli::LoadFirmwarePair(files.original, files.edited, err);
        benchmark::DoNotOptimize(pair.a->m_images.size() + pair.b->m_images.size());
    }
}
BENCHMARK(BM_ReadOriginalAndEdited)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MakeThemeCommand(benchmark::State& state) {
    const Workspace& files = Files();
    const std::string theme = files.folder + "/made.zip";
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        if (cli::RunMakeTheme({files.original, files.edited, theme}, {out, err}) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        out.str({});
    }
}
BENCHMARK(BM_MakeThemeCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ReadTargetAndTheme(benchmark::State& state) {
    const Workspace& files = Files();
    for (auto _ : state) {
        const auto target = LoadFirmwareFile(files.target).value();
        const std::vector<uint8_t> theme = fixtures::ReadFile(files.theme);
        benchmark::DoNotOptimize(target->m_images.size() + theme.size());
    }
}
BENCHMARK(BM_ReadTargetAndTheme)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ApplyThemeCommand(benchmark::State& state) {
    const Workspace& files = Files();
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        const int status =
            cli::RunApplyTheme({files.target, files.theme, files.output}, {out, err});
        if (status != 0) {
            state.SkipWithError(
                ("apply-theme exited " + std::to_string(status) + ": " + err.str()).c_str());
            return;
        }
        out.str({});
    }
}
BENCHMARK(BM_ApplyThemeCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same but the save: what placing and decoding the theme costs beside the safe save of the
// 40 MiB firmware.
void BM_ApplyThemeCheck(benchmark::State& state) {
    const Workspace& files = Files();
    std::ostringstream out;
    std::ostringstream err;
    cli::ApplyThemeArguments arguments;
    arguments.firmware = files.target;
    arguments.theme = files.theme;
    arguments.check = true;
    for (auto _ : state) {
        if (cli::RunApplyTheme(arguments, {out, err}) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        out.str({});
    }
}
BENCHMARK(BM_ApplyThemeCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
