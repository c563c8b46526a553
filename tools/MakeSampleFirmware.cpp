// Writes a small demo firmware with a few clearly visible pictures and correct checksums.

#include <cmath>
#include <cstdio>
#include <exception>

#include "tests/fixtures/FirmwareBuilder.h"

using namespace tessel::fixtures;

namespace {

// Packs four 4-bit channels, alpha highest: 15, 2, 2, 4 give 0xF224. Each must be at most 15, or
// its upper bits spill into the next channel.
uint16_t Word(unsigned a, unsigned r, unsigned g, unsigned b) {
    return static_cast<uint16_t>(a << 12 | r << 8 | g << 4 | b);
}

PictureSpec Picture(uint32_t id, uint32_t width, uint32_t height,
                    uint16_t (*pixel)(uint32_t x, uint32_t y, uint32_t w, uint32_t h),
                    uint32_t format = kArgb4444) {
    PictureSpec picture{id, width, height, format};
    // Row by row, each from x = 0, so the word of (x, y) is at y * width + x.
    for (uint32_t y = 0; y < height; ++y) {
        for (uint32_t x = 0; x < width; ++x) {
            picture.words.push_back(pixel(x, y, width, height));
        }
    }
    return picture;
}

uint16_t Gradient(uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
    // Dividing by w - 1 lets the last column reach the full 15, and needs sides of at least 2. At
    // x = 100 of 176, red is 1500 / 175 = 8 and blue the remaining 7.
    return Word(15, 15 * x / (w - 1), 15 * y / (h - 1), 15 - 15 * x / (w - 1));
}

uint16_t Checkerboard(uint32_t x, uint32_t y, uint32_t, uint32_t) {
    // Squares of 8 by 8 pixels: (0, 0) is dark, (8, 0) white and (8, 8) dark again.
    return ((x / 8 + y / 8) % 2) ? Word(15, 15, 15, 15) : Word(15, 2, 2, 4);
}

// An opaque disc with a soft, half-transparent rim on a fully transparent ground.
uint16_t Disc(uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
    // The half moves the measurement to the pixel's centre, which keeps the disc symmetric.
    const double dx = x + 0.5 - w / 2.0;
    const double dy = y + 0.5 - h / 2.0;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // A width of 100 gives 46, and the rim ends at 49, just inside the picture's edge at 50.
    const double radius = w / 2.0 - 4;
    if (distance > radius + 3) {
        return Word(0, 0, 0, 0);
    }
    if (distance > radius) {
        return Word(7, 15, 8, 0);
    }
    // Green falls from 12 at the centre to 4 at the radius. The distance is no larger than the
    // radius here, so the subtraction cannot go below zero.
    return Word(15, 15, 12 - static_cast<unsigned>(8 * distance / radius), 1);
}

// RGB565: red across, green down, in the finer steps that format has.
uint16_t SmoothGradient(uint32_t x, uint32_t y, uint32_t w, uint32_t h) {
    const unsigned red = 31 * x / (w - 1);
    const unsigned green = 63 * y / (h - 1);
    const unsigned blue = 31 - red;
    // Five bits of red, six of green, five of blue: at (10, 19) of 20 by 20 they are 16, 63 and
    // 15, which make 0x87EF.
    return static_cast<uint16_t>(red << 11 | green << 5 | blue);
}

uint16_t Arrow(uint32_t x, uint32_t y, uint32_t w, uint32_t) {
    const uint32_t mid = w / 2;
    // The head widens by one pixel on each side per row: at width 16, row 0 has only x = 8 and row
    // 7 has 1 to 15. The shaft below covers 6 to 9.
    const bool head = y < mid && (x + y >= mid && x <= mid + y);
    const bool shaft = y >= mid && x >= mid - 2 && x < mid + 2;
    return head || shaft ? Word(15, 1, 1, 1) : Word(0, 15, 15, 15);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    FirmwareSpec spec;
    spec.version = 2;
    spec.pictures = {
        Picture(12, 176, 132, Gradient),
        Picture(3, 64, 64, Checkerboard),
        Picture(7, 100, 100, Disc),
        Picture(40, 16, 16, Arrow),
        // Listed only when every picture format is chosen.
        Picture(41, 20, 20, SmoothGradient, kRgb565),
    };
    spec.extraPartitions = {{FourCc("aupd"), 0x2000, 0x5A}, {FourCc("rsrc"), 0x1000, 0x11}};
    spec.correctChecksums = true;
    // A standard exception from building or writing ends in exit code 1, distinct from the 2 of a
    // wrong call.
    try {
        WriteFile(argv[1], BuildFirmware(spec).bytes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
