// Fitting the largest PNG that fitting takes, 16384 x 16384 (a gibibyte of pixels decoded), to a
// picture: tessel-cli import --fit as its own process, beside libpng decoding the same file alone
// row by row into one row's buffer. The import shrinks the rows as they are decoded, so its time
// is the decode's and a little more, and its peak memory (the counter peak_mib) a few tens of
// MiB, never the gibibyte a whole decode would hold.

#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "WholeProcess.h"
#include "tests/fixtures/FirmwareBuilder.h"

namespace {

using namespace tessel;

constexpr uint32_t kSide = 16384;
constexpr uint32_t kPictureId = 3;

// Smooth gradients with a little noise, as a photograph has: about a hundred MiB compressed.
uint8_t Noise(uint32_t x, uint32_t y) {
    uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u;
    h ^= h >> 15;
    return static_cast<uint8_t>(h & 0x07);
}

// Written a row at a time: the file's pixels are never held.
bool WriteLargestPng(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(size_t{kSide} * 3);
    bool written = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_compression_level(png, 1);
        png_set_IHDR(png, info, kSide, kSide, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (uint32_t y = 0; y < kSide; ++y) {
            for (uint32_t x = 0; x < kSide; ++x) {
                const uint8_t n = Noise(x, y);
                row[3 * x] = static_cast<png_byte>(x / 64 + n);
                row[3 * x + 1] = static_cast<png_byte>(y / 64 + n);
                row[3 * x + 2] = static_cast<png_byte>((x + y) / 128 + n);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        written = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && written;
}

struct Files {
    std::string folder = (std::filesystem::temp_directory_path() /
                          ("tessel-fit-bench-" + std::to_string(::getpid())))
                             .string();
    std::string firmware = folder + "/firmware.bin";
    std::string png = folder + "/photo.png";
    std::string out = folder + "/out.bin";

    Files() {
        std::filesystem::create_directories(folder);
        fixtures::FirmwareSpec spec;
        spec.pictures = {{kPictureId, 176, 132}};
        fixtures::WriteFile(firmware, fixtures::BuildFirmware(spec).bytes);
        if (!WriteLargestPng(png)) {
            throw std::runtime_error("the PNG could not be written");
        }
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

void BM_FitLargestPngCommand(benchmark::State& state) {
    const Files& files = TheFiles();  // written before the clock starts
    double peak = 0;
    for (auto _ : state) {
        const bench::ProcessEnd end =
            bench::RunProcess({TESSEL_CLI_PATH, "import", files.firmware,
                               std::to_string(kPictureId), files.png, "--fit", "stretch", "-o",
                               files.out});
        if (end.status != 0) {
            state.SkipWithError("tessel-cli import --fit failed");
            return;
        }
        peak = std::max(peak, end.peakMebibytes);
    }
    state.counters["peak_mib"] = peak;
}
BENCHMARK(BM_FitLargestPngCommand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// libpng alone, with the transforms the import asks for, each row into the same buffer.
bool DecodeRowsAlone(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<png_byte> row(size_t{kSide} * 4);
    bool decoded = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_user_limits(png, kSide, kSide);
        png_read_info(png, info);
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
        png_read_update_info(png, info);
        for (uint32_t y = 0; y < kSide; ++y) {
            png_read_row(png, row.data(), nullptr);
        }
        png_read_end(png, nullptr);
        decoded = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return decoded;
}

void BM_LibpngDecodeLargestPngRows(benchmark::State& state) {
    const Files& files = TheFiles();
    for (auto _ : state) {
        if (!DecodeRowsAlone(files.png)) {
            state.SkipWithError("libpng could not decode the PNG");
            return;
        }
    }
}
BENCHMARK(BM_LibpngDecodeLargestPngRows)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
