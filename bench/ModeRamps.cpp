// Writes the README's picture of the colour conversion modes: a grey ramp from black to white,
// first as it is, then as an ARGB4444 picture shows it after each mode, from classic to nearest,
// one band each, with a white line between the bands.
// Usage: make_mode_ramps OUT.png

#include <array>
#include <cstdio>
#include <vector>

#include "ConversionSamples.h"
#include "model/FirmwareFormat.h"
#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/PngWriter.h"

int main(int argc, char** argv) {
    using namespace tessel;
    if (argc != 2) {
        std::fprintf(stderr, "Usage: make_mode_ramps OUT.png\n");
        return 2;
    }
    constexpr uint32_t kWidth = 512;
    constexpr uint32_t kBand = 16;
    constexpr uint32_t kGap = 2;
    const ArgbPixels ramp = bench::Draw(kWidth, kBand, [](uint32_t x, uint32_t) {
        const uint8_t v = static_cast<uint8_t>(x / 2);
        return Argb8{255, v, v, v};
    });
    const PictureFormatDescriptor& format = *FindPictureFormat(format::kFormatArgb4444);
    std::vector<std::array<uint8_t, 4>> pixels;
    const auto append = [&pixels](const ArgbPixels& band) {
        for (uint32_t y = 0; y < kBand; ++y) {
            for (uint32_t x = 0; x < kWidth; ++x) {
                const uint8_t* p = band.Row(y) + size_t{x} * 4;
                pixels.push_back({p[1], p[2], p[3], p[0]});
            }
        }
    };
    append(ramp);
    for (const DitherMode mode : kDitherModes) {
        pixels.insert(pixels.end(), size_t{kGap} * kWidth, {255, 255, 255, 255});
        append(bench::Converted(ramp, format, mode));
    }
    const uint32_t height = static_cast<uint32_t>(pixels.size() / kWidth);
    fixtures::WriteFile(argv[1], fixtures::EncodeRgbaPng(kWidth, height, pixels));
    return 0;
}
