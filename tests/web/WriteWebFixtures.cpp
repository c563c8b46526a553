// Writes the files the page's tests and benchmarks open, all from the one fixture builder:
//   firmware.bin     ARGB4444 pictures 7, 3 and 12 (in that row order) and RGB565 picture 20
//   right.png        a PNG of picture 7's size; wrong-width.png and wrong-height.png are not
//   pngs/            pic3.png, pic12.png and picture.png (no ID), as Load All PNGs reads them
//   refused/         pic12.png and pic7.png of the wrong size, pic3.png of the right one: a run
//   that
//                    stops at pic12.png (the first by name), and past it must pass over pic7.png
//   large.bin        5,000 ARGB4444 pictures filling a firmware of 64 MiB
//   big-picture.bin  one ARGB4444 picture of 1024 x 1024, and big.png of that size
// Usage: write_web_fixtures FOLDER

#include <array>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/PngWriter.h"

using namespace tessel::fixtures;

namespace {

constexpr uint32_t kSmallWidth = 40;
constexpr uint32_t kSmallHeight = 30;
constexpr uint32_t kLargePictures = 5000;
constexpr uint32_t kLargeBytes = 64u << 20;
constexpr uint32_t kBigSide = 1024;

// Shading with a soft alpha edge and a little noise, different for each seed, so that the
// dither and the decoder meet no trivial picture.
std::vector<uint8_t> Shaded(uint32_t width, uint32_t height, uint32_t seed) {
    std::vector<std::array<uint8_t, 4>> pixels;
    pixels.reserve(size_t{width} * height);
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            const uint32_t noise = (x * 7919u + y * 104729u + seed * 31u) % 13;
            pixels.push_back({static_cast<uint8_t>((x * 255 / width + seed * 40) & 0xFF),
                              static_cast<uint8_t>((y * 255 / height + noise) & 0xFF),
                              static_cast<uint8_t>((x + y + seed * 17) & 0xFF),
                              static_cast<uint8_t>(x < 4 ? 60 * x : 255)});
        }
    }
    return EncodeRgbaPng(width, height, pixels);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    try {
        const std::string folder = argv[1];
        std::filesystem::create_directories(folder + "/pngs");
        std::filesystem::create_directories(folder + "/refused");

        FirmwareSpec small;
        small.correctChecksums = true;
        small.pictures = {ArtworkPicture(7, 1, kSmallWidth, kSmallHeight),
                          ArtworkPicture(3, 2, 24, 16), ArtworkPicture(12, 3, 16, 12),
                          PictureSpec(20, 10, 8, kRgb565)};
        WriteFile(folder + "/firmware.bin", BuildFirmware(small).bytes);
        WriteFile(folder + "/right.png", Shaded(kSmallWidth, kSmallHeight, 4));
        WriteFile(folder + "/wrong-width.png", Shaded(kSmallWidth + 1, kSmallHeight, 4));
        WriteFile(folder + "/wrong-height.png", Shaded(kSmallWidth, kSmallHeight + 1, 4));
        WriteFile(folder + "/pngs/pic3.png", Shaded(24, 16, 5));
        WriteFile(folder + "/pngs/pic12.png", Shaded(16, 12, 6));
        WriteFile(folder + "/pngs/picture.png", Shaded(16, 12, 7));
        WriteFile(folder + "/refused/pic12.png", Shaded(16, 13, 8));
        WriteFile(folder + "/refused/pic3.png", Shaded(24, 16, 8));
        WriteFile(folder + "/refused/pic7.png", Shaded(kSmallWidth, kSmallHeight + 2, 8));

        FirmwareSpec large = FilledFirmwareSpec(kLargePictures, kLargeBytes);
        large.correctChecksums = true;
        WriteFile(folder + "/large.bin", BuildFirmware(large).bytes);

        FirmwareSpec big;
        big.correctChecksums = true;
        big.pictures = {ArtworkPicture(1, 9, kBigSide, kBigSide)};
        WriteFile(folder + "/big-picture.bin", BuildFirmware(big).bytes);
        WriteFile(folder + "/big.png", Shaded(kBigSide, kBigSide, 9));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
