#pragma once

// The small generated pictures on which the colour conversion modes are judged: grey and colour
// ramps, a smooth photograph-like field, flat artwork in colours that ARGB4444 stores exactly and
// flat artwork in colours that RGB565 stores exactly, and soft alpha edges. Shared by the quality
// benchmark and the tool that draws the README's ramps.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/FirmwareFormat.h"
#include "pixels/ArgbPixels.h"
#include "pixels/PictureCodec.h"
#include "pixels/PictureFormat.h"

namespace tessel::bench {

struct Sample {
    std::string name;
    ArgbPixels pixels;
};

template <typename ColourAt>
ArgbPixels Draw(uint32_t width, uint32_t height, ColourAt colourAt) {
    return ArgbPixels::Drawn(width, height, colourAt);
}

inline uint8_t Byte(double value) {
    return static_cast<uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, value))));
}

// Every value of the ramps appears in whole 4 x 4 blocks: 4 columns per value, 16 rows.
inline ArgbPixels GreyRamp() {
    return Draw(1024, 16, [](uint32_t x, uint32_t) {
        const uint8_t v = static_cast<uint8_t>(x / 4);
        return Argb8{255, v, v, v};
    });
}

inline const PictureFormatDescriptor& FindFormat(uint32_t code) {
    const PictureFormatDescriptor* format = FindPictureFormat(code);
    if (format == nullptr) {
        throw std::invalid_argument("no picture format " + std::to_string(code));
    }
    return *format;
}

// 256 x 128 pixels in cells of 32 x 32, each one word of `format` as its decoder shows it.
template <typename WordOfCell>
ArgbPixels FlatArt(const PictureFormatDescriptor& format, WordOfCell wordOfCell) {
    constexpr uint32_t kCell = 32;
    return Draw(256, 128, [&](uint32_t x, uint32_t y) {
        const uint16_t word = wordOfCell((x / kCell) * 5 + (y / kCell) * 3);
        const uint8_t bytes[2] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
        Argb8 pixel;
        format.decodeRow(bytes, 1, &pixel);
        return pixel;
    });
}

inline std::vector<Sample> ConversionSamples() {
    std::vector<Sample> samples;
    samples.push_back({"grey_ramp", GreyRamp()});
    samples.push_back({"colour_ramp", Draw(1024, 16, [](uint32_t x, uint32_t y) {
                           const uint8_t v = static_cast<uint8_t>(x / 4);
                           return Argb8{255, v, static_cast<uint8_t>(255 - v),
                                        static_cast<uint8_t>((v * 3) / 4 + y)};
                       })});
    samples.push_back({"smooth_field", Draw(256, 256, [](uint32_t x, uint32_t y) {
                           const double u = x / 256.0;
                           const double v = y / 256.0;
                           return Argb8{255, Byte(128 + 100 * std::sin(5.1 * u + 2.3 * v)),
                                        Byte(120 + 90 * std::cos(3.7 * v - 1.9 * u * v)),
                                        Byte(40 + 180 * u * v + 20 * std::sin(9.0 * u))};
                       })});
    // Flat artwork for each format, in colours that the format stores exactly: what its own
    // decoder shows of a word, which is what an export of it writes.
    samples.push_back({"flat_art", FlatArt(FindFormat(format::kFormatArgb4444), [](uint32_t cell) {
                           return static_cast<uint16_t>((15 - cell % 4) << 12 | (cell % 16) << 8 |
                                                        ((cell * 7) % 16) << 4 |
                                                        (cell * 11 + 3) % 16);
                       })});
    samples.push_back(
        {"flat_art_rgb565", FlatArt(FindFormat(format::kFormatRgb565), [](uint32_t cell) {
             return static_cast<uint16_t>((cell * 5) % 32 << 11 | (cell * 13 + 7) % 64 << 5 |
                                          (cell * 11 + 3) % 32);
         })});
    samples.push_back({"soft_alpha", Draw(256, 256, [](uint32_t x, uint32_t y) {
                           const double dx = x - 127.5;
                           const double dy = y - 127.5;
                           const double edge = 100.0 - std::sqrt(dx * dx + dy * dy);
                           return Argb8{Byte(128 + edge * 8), Byte(60 + x * 0.7),
                                        Byte(200 - y * 0.5), Byte(90 + (x ^ y) % 32)};
                       })});
    return samples;
}

// The picture that `pixels` become in a format and mode, widened again to 8 bits a channel.
inline ArgbPixels Converted(const ArgbPixels& pixels, const PictureFormatDescriptor& format,
                            DitherMode mode) {
    std::vector<uint8_t> words(size_t{pixels.width} * pixels.height * 2);
    ImageRecord record;
    record.format = format.code;
    record.width = pixels.width;
    record.height = pixels.height;
    record.stride = static_cast<uint16_t>(pixels.width * 2);
    record.pixels = words.data();
    record.pixelWordsInBuffer = true;
    format.EncoderFor(mode)(pixels, record);
    std::vector<Argb8> row(pixels.width);
    return Draw(pixels.width, pixels.height, [&](uint32_t x, uint32_t y) {
        if (x == 0) {
            DecodePictureRow(format, record, y, row.data());
        }
        return row[x];
    });
}

}  // namespace tessel::bench
