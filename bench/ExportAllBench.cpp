// tessel-cli export-all of a firmware of 2,500 pictures of mixed sizes, up to 320 x 240, beside
// import-all of the folder it writes, both through the commands' own code. Writing a PNG
// compresses what reading one inflates, so export-all is the slower of the two; it should stay
// within 2 x of import-all. Each run writes over the files of the run before, as exporting a theme
// again does.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Commands.h"
#include "FirmwareBuilder.h"
#include "ImportAllCommandRuns.h"

namespace {

using namespace tessel;
namespace fs = std::filesystem;

constexpr uint32_t kPictures = 2500;

struct Size {
    uint32_t width;
    uint32_t height;
};

// A firmware's mix: a few screens, more icons and glyphs. One picture in ten of each size.
constexpr std::array<Size, 10> kSizes = {{{320, 240},
                                          {176, 132},
                                          {128, 128},
                                          {96, 64},
                                          {64, 64},
                                          {48, 48},
                                          {32, 32},
                                          {32, 24},
                                          {24, 24},
                                          {16, 16}}};

uint16_t Nibble(uint32_t value) {
    return static_cast<uint16_t>(value & 0xF);
}

// Drawn artwork: smooth shading, a soft edge of alpha and a little noise, different for every
// picture, so that neither the compressor nor the decoder meets a trivial picture.
std::vector<uint16_t> Artwork(uint32_t id, Size size) {
    std::vector<uint16_t> words;
    words.reserve(size_t{size.width} * size.height);
    for (uint32_t y = 0; y < size.height; ++y) {
        for (uint32_t x = 0; x < size.width; ++x) {
            const uint32_t noise = (x * 7919u + y * 104729u + id * 31u) % 5 == 0 ? 1 : 0;
            const uint32_t edge = std::min({x, y, size.width - 1 - x, size.height - 1 - y});
            const uint16_t alpha = edge >= 3 ? 0xF : static_cast<uint16_t>(edge * 5);
            words.push_back(static_cast<uint16_t>(
                alpha << 12 | Nibble((x * 16) / size.width + id + noise) << 8 |
                Nibble((y * 16) / size.height + noise) << 4 |
                Nibble((x + y) * 16 / (size.width + size.height) + id / 3)));
        }
    }
    return words;
}

struct Workspace {
    fs::path folder;
    std::string firmware;
    std::string output;
    std::string pngs;

    Workspace() {
        folder =
            fs::temp_directory_path() / ("tessel-export-all-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        fixtures::FirmwareSpec spec;
        for (uint32_t id = 1; id <= kPictures; ++id) {
            const Size size = kSizes[id % kSizes.size()];
            fixtures::PictureSpec picture(id, size.width, size.height);
            picture.words = Artwork(id, size);
            spec.pictures.push_back(std::move(picture));
        }
        firmware = (folder / "firmware.bin").string();
        output = (folder / "out.bin").string();
        pngs = (folder / "pngs").string();
        fixtures::WriteFile(firmware, fixtures::BuildFirmware(spec).bytes);
        // The folder import-all reads is the one export-all writes.
        std::ostringstream out;
        std::ostringstream err;
        if (cli::RunExportAll({firmware, pngs}, {out, err}) != 0) {
            throw std::runtime_error(err.str());
        }
    }
    ~Workspace() { fs::remove_all(folder); }
};

const Workspace& TheWorkspace() {
    static const Workspace workspace;
    return workspace;
}

void BM_ExportAllCommand(benchmark::State& state) {
    const Workspace& workspace = TheWorkspace();
    std::ostringstream out;
    std::ostringstream err;
    for (auto _ : state) {
        if (cli::RunExportAll({workspace.firmware, workspace.pngs}, {out, err}) != 0) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        out.str({});
    }
}
// Wall-clock time decides the iterations: the work is spread over threads.
BENCHMARK(BM_ExportAllCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportAllOfExportedFolder(benchmark::State& state) {
    const Workspace& workspace = TheWorkspace();
    RunImportAllCommand(state, workspace.firmware, workspace.pngs, workspace.output);
}
BENCHMARK(BM_ImportAllOfExportedFolder)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
