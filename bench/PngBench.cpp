// Importing a 1024 x 1024 RGBA PNG into a picture of that size, ARGB4444 or RGB565, beside libpng
// decoding the same file alone with the same transforms into a buffer: the import adds the
// checks, the dither and the stores, and should stay within 1.1 x of the decode. Two images: a
// photograph-like one (gradients with noise, slow to inflate) and a flat one (large areas of one
// colour, quick to inflate, so the per-pixel work weighs more). The dither of each format alone
// is measured as well.

#include <benchmark/benchmark.h>
#include <png.h>
#include <unistd.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <vector>

#include "model/FirmwareImage.h"
#include "pixels/RowDither.h"
#include "png/PngImport.h"
#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/PngWriter.h"

namespace {

using namespace tessel;

constexpr uint32_t kSide = 1024;
constexpr uint32_t kPictureId = 1;
enum Content { kPhotograph = 0, kFlat = 1 };

uint8_t Noise(uint32_t x, uint32_t y) {
    uint32_t h = x * 0x9E3779B1u ^ y * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return static_cast<uint8_t>(h);
}

std::vector<uint8_t> Image(Content content) {
    std::vector<std::array<uint8_t, 4>> pixels;
    pixels.reserve(size_t{kSide} * kSide);
    for (uint32_t y = 0; y < kSide; ++y) {
        for (uint32_t x = 0; x < kSide; ++x) {
            if (content == kPhotograph) {
                const uint8_t n = Noise(x, y) & 0x1F;
                pixels.push_back({static_cast<uint8_t>(x / 4 + n), static_cast<uint8_t>(y / 4 + n),
                                  static_cast<uint8_t>((x + y) / 8 + n),
                                  static_cast<uint8_t>(255 - (x / 8))});
            } else {
                const bool inside = (x / 128 + y / 128) % 2 == 0;
                pixels.push_back(inside ? std::array<uint8_t, 4>{200, 40, 40, 255}
                                        : std::array<uint8_t, 4>{0, 0, 0, 0});
            }
        }
    }
    return fixtures::EncodeRgbaPng(kSide, kSide, pixels);
}

const std::string& PngPath(Content content) {
    static std::string paths[2];
    std::string& path = paths[content];
    if (path.empty()) {
        path = (std::filesystem::temp_directory_path() /
                ("tessel-png-bench-" + std::to_string(::getpid()) + "-" + std::to_string(content) +
                 ".png"))
                   .string();
        fixtures::WriteFile(path, Image(content));
        std::atexit([] {
            for (const std::string& written : paths) {
                if (!written.empty()) {
                    std::filesystem::remove(written);
                }
            }
        });
    }
    return path;
}

bool DecodeGuarded(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    png_set_swap_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

void BM_LibpngDecodeAlone(benchmark::State& state) {
    const std::string& path = PngPath(static_cast<Content>(state.range(0)));
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        png_init_io(png, file);
        // Fresh memory, not filled first, as the import's decode allocates it.
        std::unique_ptr<uint8_t[]> argb(new uint8_t[size_t{kSide} * kSide * 4]);
        std::unique_ptr<png_bytep[]> rows(new png_bytep[kSide]);
        for (uint32_t y = 0; y < kSide; ++y) {
            rows[y] = argb.get() + size_t{y} * kSide * 4;
        }
        if (!DecodeGuarded(png, info, rows.get())) {
            state.SkipWithError("libpng could not decode the benchmark image");
        }
        benchmark::DoNotOptimize(argb.get());
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
    }
}
BENCHMARK(BM_LibpngDecodeAlone)->Arg(kPhotograph)->Arg(kFlat)->Unit(benchmark::kMillisecond);

void ImportInto(benchmark::State& state, uint32_t format, const ImportOptions& options) {
    const std::string& path = PngPath(static_cast<Content>(state.range(0)));
    fixtures::FirmwareSpec spec;
    spec.pictures = {{kPictureId, kSide, kSide, format}};
    std::istringstream stream(fixtures::AsString(fixtures::BuildFirmware(spec).bytes));
    const std::unique_ptr<FirmwareImage> loaded = FirmwareImage::Load(stream).value();
    FirmwareImage& firmware = *loaded;
    for (auto _ : state) {
        const Expected<Imported> result = ImportPng(firmware, path, kPictureId, options);
        if (!result) {
            state.SkipWithError("the benchmark PNG was refused");
        }
        benchmark::ClobberMemory();
    }
}

void BM_ImportPng(benchmark::State& state) {
    ImportInto(state, fixtures::kArgb4444, ImportOptions{});
}
BENCHMARK(BM_ImportPng)->Arg(kPhotograph)->Arg(kFlat)->Unit(benchmark::kMillisecond);

// The same file into an RGB565 picture: the dither of that format, and a pass over the alpha
// to tell whether any of it is dropped, which stops at the first pixel below 255 (within the
// first row of both images; a fully opaque file is read to its end).
void BM_ImportPngRgb565(benchmark::State& state) {
    ImportInto(state, fixtures::kRgb565, ImportOptions{false, PictureFormats::kAll});
}
BENCHMARK(BM_ImportPngRgb565)->Arg(kPhotograph)->Arg(kFlat)->Unit(benchmark::kMillisecond);

// The same file in each colour conversion mode (0 classic, 1 ordered, 2 diffusion, 3 nearest),
// for the time of each against classic.
void BM_ImportPngInMode(benchmark::State& state) {
    ImportInto(state, fixtures::kArgb4444,
               ImportOptions{false, PictureFormats::kArgb4444Only,
                             kDitherModes[static_cast<size_t>(state.range(1))]});
}
BENCHMARK(BM_ImportPngInMode)
    ->ArgsProduct({{kPhotograph, kFlat}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

void BM_ImportPngRgb565InMode(benchmark::State& state) {
    ImportInto(state, fixtures::kRgb565,
               ImportOptions{false, PictureFormats::kAll,
                             kDitherModes[static_cast<size_t>(state.range(1))]});
}
BENCHMARK(BM_ImportPngRgb565InMode)
    ->ArgsProduct({{kPhotograph}, {0, 1, 2, 3}})
    ->Unit(benchmark::kMillisecond);

// The import's own share of the work beside the decode: dithering every row into the picture's
// words. What the import may add to the decode is bounded by this.
std::vector<uint8_t> NoiseArgb() {
    std::vector<uint8_t> argb(size_t{kSide} * kSide * 4);
    for (size_t i = 0; i < argb.size(); ++i) {
        argb[i] = Noise(static_cast<uint32_t>(i), static_cast<uint32_t>(i >> 12));
    }
    return argb;
}

template <void (*EncodeRow)(const uint8_t*, uint32_t, uint32_t, uint8_t*)>
void DitherRows(benchmark::State& state) {
    const std::vector<uint8_t> argb = NoiseArgb();
    std::vector<uint8_t> words(size_t{kSide} * kSide * 2);
    for (auto _ : state) {
        for (uint32_t y = 0; y < kSide; ++y) {
            EncodeRow(argb.data() + size_t{y} * kSide * 4, kSide, y,
                      words.data() + size_t{y} * kSide * 2);
        }
        benchmark::ClobberMemory();
    }
}

void BM_DitherRows(benchmark::State& state) {
    DitherRows<EncodeArgb4444Row>(state);
}
BENCHMARK(BM_DitherRows)->Unit(benchmark::kMillisecond);

void BM_DitherRowsRgb565(benchmark::State& state) {
    DitherRows<EncodeRgb565Row>(state);
}
BENCHMARK(BM_DitherRowsRgb565)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
