#pragma once

// A firmware whose pictures look like a theme's artwork, for the benchmarks of the runs over
// many files: neither the compressor nor the decoder meets a trivial picture.

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "tests/fixtures/FirmwareBuilder.h"

namespace tessel::bench {

struct PictureSize {
    uint32_t width;
    uint32_t height;
};

// A firmware's mix: a few screens, more icons and glyphs. One picture in ten of each size.
inline constexpr std::array<PictureSize, 10> kArtworkSizes = {{{320, 240},
                                                               {176, 132},
                                                               {128, 128},
                                                               {96, 64},
                                                               {64, 64},
                                                               {48, 48},
                                                               {32, 32},
                                                               {32, 24},
                                                               {24, 24},
                                                               {16, 16}}};

inline uint16_t Nibble(uint32_t value) {
    return static_cast<uint16_t>(value & 0xF);
}

// Smooth shading, a soft edge of alpha and a little noise, different for every picture.
inline std::vector<uint16_t> Artwork(uint32_t id, PictureSize size) {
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

// The bytes of a firmware of `pictures` pictures with IDs 1, 2, ..., sizes in the mix above.
// Another `look` draws every picture differently.
inline std::vector<uint8_t> ArtworkFirmware(uint32_t pictures, uint32_t look = 0) {
    fixtures::FirmwareSpec spec;
    for (uint32_t id = 1; id <= pictures; ++id) {
        const PictureSize size = kArtworkSizes[id % kArtworkSizes.size()];
        fixtures::PictureSpec picture(id, size.width, size.height);
        picture.words = Artwork(id + look, size);
        spec.pictures.push_back(std::move(picture));
    }
    return fixtures::BuildFirmware(spec).bytes;
}

// A temporary folder holding firmware.bin, a firmware of artwork, pngs/, what tessel-cli
// export-all writes of it, and differing.bin, the same pictures drawn otherwise, removed again
// at the end. An import of pngs/ into differing.bin converts every file, as applying a theme
// does; into firmware.bin it would find every picture already showing its file.
struct ArtworkWorkspace {
    std::filesystem::path folder;
    std::string firmware;
    std::string differing;
    std::string output;  // where an import-all writes its firmware
    std::string pngs;

    ArtworkWorkspace(const std::string& name, uint32_t pictures) {
        folder = std::filesystem::temp_directory_path() /
                 ("tessel-" + name + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        firmware = (folder / "firmware.bin").string();
        differing = (folder / "differing.bin").string();
        output = (folder / "out.bin").string();
        pngs = (folder / "pngs").string();
        fixtures::WriteFile(firmware, ArtworkFirmware(pictures));
        fixtures::WriteFile(differing, ArtworkFirmware(pictures, 1));
        std::ostringstream out;
        std::ostringstream err;
        if (cli::RunExportAll({firmware, pngs}, {out, err}) != 0) {
            throw std::runtime_error(err.str());
        }
    }
    ~ArtworkWorkspace() { std::filesystem::remove_all(folder); }
    ArtworkWorkspace(const ArtworkWorkspace&) = delete;
    ArtworkWorkspace& operator=(const ArtworkWorkspace&) = delete;
};

}  // namespace tessel::bench
