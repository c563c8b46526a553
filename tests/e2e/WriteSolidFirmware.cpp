// Writes a firmware whose ARGB4444 pictures are each one opaque colour, so that a test reading the
// screen back can tell by colour alone which picture is on show.
// Usage: write_solid_firmware OUT WIDTH HEIGHT ID:RGB...   (RGB: three hex digits, one a channel)

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "tests/fixtures/FirmwareBuilder.h"

using namespace tessel::fixtures;

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s OUT WIDTH HEIGHT ID:RGB...\n", argv[0]);
        return 2;
    }
    try {
        const auto width = static_cast<uint32_t>(std::stoul(argv[2]));
        const auto height = static_cast<uint32_t>(std::stoul(argv[3]));
        FirmwareSpec spec;
        spec.correctChecksums = true;
        for (int argument = 4; argument < argc; ++argument) {
            const std::string picture = argv[argument];
            const size_t colon = picture.find(':');
            const auto id = static_cast<uint32_t>(std::stoul(picture.substr(0, colon)));
            const auto rgb =
                static_cast<uint16_t>(std::stoul(picture.substr(colon + 1), nullptr, 16));
            PictureSpec solid(id, width, height);
            solid.words.assign(size_t{width} * height, static_cast<uint16_t>(0xF000 | rgb));
            spec.pictures.push_back(solid);
        }
        WriteFile(argv[1], BuildFirmware(spec).bytes);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
        return 1;
    }
    return 0;
}
