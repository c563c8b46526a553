// Writes an opaque 8-bit RGBA PNG of one colour, for a test that loads it into a picture and reads
// the screen back to see it there.
// Usage: write_solid_png OUT WIDTH HEIGHT RGB   (RGB: three hex digits, one a channel)

#include <array>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "tests/fixtures/FirmwareBuilder.h"
#include "tests/fixtures/PngWriter.h"

using namespace tessel::fixtures;

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s OUT WIDTH HEIGHT RGB\n", argv[0]);
        return 2;
    }
    try {
        const auto width = static_cast<uint32_t>(std::stoul(argv[2]));
        const auto height = static_cast<uint32_t>(std::stoul(argv[3]));
        const unsigned long rgb = std::stoul(argv[4], nullptr, 16);
        // A channel's hex digit twice: f is 255.
        const auto channel = [rgb](int shift) {
            return static_cast<uint8_t>(((rgb >> shift) & 0xF) * 0x11);
        };
        const std::array<uint8_t, 4> pixel = {channel(8), channel(4), channel(0), 255};
        const std::vector<std::array<uint8_t, 4>> pixels(size_t{width} * height, pixel);
        WriteFile(argv[1], EncodeRgbaPng(width, height, pixels));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
