// Matching the pictures of two firmwares of 5,000 pictures each, every ID moved and the table
// shuffled, one picture in a hundred touched up in the target so that it has no exact twin and
// is found by the similar pass, beside reading the two firmwares alone: what finding every
// picture by its content adds to opening the two files. Both firmwares are written before the
// clock starts.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "model/FirmwareLoading.h"
#include "pixels/PictureMatch.h"
#include "tests/fixtures/FirmwareBuilder.h"

namespace {

using namespace tessel;

constexpr uint32_t kPictures = 5000;
constexpr uint32_t kMovedBy = 100000;
// Every hundredth picture has a few pixels changed in the target: a theme's artwork that a newer
// firmware touched up.
constexpr uint32_t kTouchedEvery = 100;
constexpr size_t kTouchedPixels = 8;

bool Touched(uint32_t id) {
    return id % kTouchedEvery == kTouchedEvery / 2;
}
// Icons, glyphs and a few larger pictures, about 8 KiB each.
struct Size {
    uint32_t width;
    uint32_t height;
};
constexpr Size kSizes[] = {{96, 64}, {64, 64}, {48, 48}, {32, 32}, {80, 80}};

struct FirmwarePair {
    // Must stay declared before the two paths, whose initializers read it. The process ID keeps
    // runs at the same time out of each other's folder.
    std::string folder = (std::filesystem::temp_directory_path() /
                          ("tessel-match-bench-" + std::to_string(::getpid())))
                             .string();
    std::string original = folder + "/original.bin";
    std::string target = folder + "/target.bin";

    FirmwarePair() {
        std::filesystem::create_directories(folder);
        fixtures::FirmwareSpec originalSpec;
        fixtures::FirmwareSpec targetSpec;
        for (uint32_t id = 0; id < kPictures; ++id) {
            const Size& size = kSizes[id % std::size(kSizes)];
            originalSpec.pictures.push_back(
                fixtures::ArtworkPicture(id, id, size.width, size.height));
            fixtures::PictureSpec moved =
                fixtures::ArtworkPicture(id + kMovedBy, id, size.width, size.height);
            targetSpec.pictures.push_back(
                Touched(id)
                    ? fixtures::TouchedPicture(std::move(moved), id + kMovedBy, kTouchedPixels)
                    : std::move(moved));
        }
        std::shuffle(targetSpec.pictures.begin(), targetSpec.pictures.end(), std::mt19937(7));
        fixtures::WriteFile(original, fixtures::BuildFirmware(originalSpec).bytes);
        fixtures::WriteFile(target, fixtures::BuildFirmware(targetSpec).bytes);
    }
    ~FirmwarePair() { std::filesystem::remove_all(folder); }
};

// Builds the pair on the first call and shares it between both benchmarks; as a static it is
// destroyed, and its folder removed, at normal program exit.
const FirmwarePair& Files() {
    static const FirmwarePair pair;
    return pair;
}

void BM_ReadTwoFirmwares(benchmark::State& state) {
    Files();
    for (auto _ : state) {
        const auto original = LoadFirmwareFile(Files().original).value();
        const auto target = LoadFirmwareFile(Files().target).value();
        benchmark::DoNotOptimize(original->m_images.size() + target->m_images.size());
    }
}
BENCHMARK(BM_ReadTwoFirmwares)->Unit(benchmark::kMillisecond)->UseRealTime();

// Whether every picture went where it was moved, the touched ones found as similar.
bool FoundEveryPicture(const FirmwareMatch& match) {
    for (uint32_t id = 0; id < kPictures; ++id) {
        const PictureMatch found = match.Find(id);
        const MatchKind expected = Touched(id) ? MatchKind::kSimilar : MatchKind::kExact;
        if (found.kind != expected || found.targetIds != std::vector<uint32_t>{id + kMovedBy}) {
            return false;
        }
    }
    return true;
}

void BM_MatchTwoFirmwares(benchmark::State& state) {
    Files();
    for (auto _ : state) {
        const auto original = LoadFirmwareFile(Files().original).value();
        const auto target = LoadFirmwareFile(Files().target).value();
        const FirmwareMatch match(*original, *target, PictureFormats::kArgb4444Only);
        state.PauseTiming();
        const bool found = FoundEveryPicture(match);
        state.ResumeTiming();
        if (!found) {
            state.SkipWithError("a moved or touched picture was not found where it went");
            return;
        }
    }
}
BENCHMARK(BM_MatchTwoFirmwares)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
