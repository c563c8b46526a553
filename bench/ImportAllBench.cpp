// tessel-cli import-all of 500 pictures of 176 x 132 from a folder of PNG files, beside decoding
// the same 500 files on the same cores: as many at once as the command keeps in flight, each on
// a thread of its own, taken in order. The command adds reading the firmware, the listing, the
// checks, the dither and one safe save of the firmware (written, flushed to disk and renamed).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <vector>

#include "CommandRuns.h"
#include "base/RunAhead.h"
#include "cli/Commands.h"
#include "png/PictureFolder.h"
#include "png/PngReader.h"
#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/PngWriter.h"

namespace {

using namespace tessel;
namespace fs = std::filesystem;

constexpr uint32_t kPictures = 500;
constexpr uint32_t kWidth = 176;
constexpr uint32_t kHeight = 132;
// What import-all keeps in flight per core (png/PngFilesImport.cpp).
constexpr size_t kImportFilesAheadPerCore = 2;

// An image editor's output: smooth shading with a little noise, different for every picture.
std::vector<uint8_t> PictureFile(uint32_t id) {
    std::vector<std::array<uint8_t, 4>> pixels;
    pixels.reserve(size_t{kWidth} * kHeight);
    for (uint32_t y = 0; y < kHeight; ++y) {
        for (uint32_t x = 0; x < kWidth; ++x) {
            const uint8_t noise = static_cast<uint8_t>((x * 7919u + y * 104729u + id * 31u) % 13);
            pixels.push_back({static_cast<uint8_t>(x + id + noise),
                              static_cast<uint8_t>(y * 2 + noise),
                              static_cast<uint8_t>(id * 3 + x + y), static_cast<uint8_t>(255 - y)});
        }
    }
    return fixtures::EncodeRgbaPng(kWidth, kHeight, pixels);
}

struct Workspace {
    fs::path folder;
    std::string firmware;
    std::string output;
    std::string pngs;

    Workspace() {
        folder =
            fs::temp_directory_path() / ("tessel-import-all-bench-" + std::to_string(::getpid()));
        fs::create_directories(folder / "pngs");
        fixtures::FirmwareSpec spec;
        for (uint32_t id = 1; id <= kPictures; ++id) {
            spec.pictures.push_back({id, kWidth, kHeight});
            fixtures::WriteFile((folder / "pngs" / ("pic" + std::to_string(id) + ".png")).string(),
                                PictureFile(id));
        }
        firmware = (folder / "firmware.bin").string();
        output = (folder / "out.bin").string();
        pngs = (folder / "pngs").string();
        fixtures::WriteFile(firmware, fixtures::BuildFirmware(spec).bytes);
    }
    ~Workspace() { fs::remove_all(folder); }
};

const Workspace& TheWorkspace() {
    static const Workspace workspace;
    return workspace;
}

bool Decode(const std::string& path) {
    PngReader reader;
    const Expected<ArgbPixels> pixels =
        reader.Open(path)
            .and_then([&reader] { return reader.ReadHeader(); })
            .and_then([&reader](const PngHeader&) { return reader.DecodeArgb(); });
    if (pixels) {
        benchmark::DoNotOptimize(pixels->bytes.get());
    }
    return pixels.has_value();
}

// The files a few at a time on threads of their own, as many in flight as import-all keeps.
void BM_DecodeFolderPngsAlone(benchmark::State& state) {
    const Workspace& workspace = TheWorkspace();
    const std::vector<PicturePng> listing = ListPicturePngs(workspace.pngs).value();
    const size_t inFlight = ItemsAheadPerCore(kImportFilesAheadPerCore);
    for (auto _ : state) {
        std::deque<std::future<bool>> decoding;
        size_t started = 0;
        bool decoded = true;
        for (size_t taken = 0; taken < listing.size(); ++taken) {
            for (; started < listing.size() && started < taken + inFlight; ++started) {
                decoding.push_back(
                    std::async(std::launch::async, Decode, std::cref(listing[started].path)));
            }
            decoded = decoding.front().get() && decoded;
            decoding.pop_front();
        }
        if (!decoded) {
            state.SkipWithError("a benchmark PNG could not be decoded");
            return;
        }
    }
}
BENCHMARK(BM_DecodeFolderPngsAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ImportAllCommand(benchmark::State& state) {
    const Workspace& workspace = TheWorkspace();
    RunImportAllCommand(state, workspace.firmware, workspace.pngs, workspace.output);
}
// Wall-clock time decides the iterations: the decoding is spread over threads.
BENCHMARK(BM_ImportAllCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
