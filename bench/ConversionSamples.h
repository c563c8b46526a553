#pragma once

// The small generated pictures on which the colour conversion modes are judged: grey and colour
// ramps, a smooth photograph-like field, flat artwork in colours ARGB4444 stores exactly, and
// soft alpha edges. Shared by the quality benchmark and the tool that draws the README's ramps.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "ArgbPixels.h"
#include "PictureCodec.h"
#include "PictureFormat.h"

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
    samples.push_back({"flat_art", Draw(256, 128, [](uint32_t x, uint32_t y) {
                           const uint32_t cell = (x / 32) * 5 + (y / 32) * 3;
                           return Argb8{static_cast<uint8_t>(17 * (15 - cell % 4)),
                                        static_cast<uint8_t>(17 * (cell % 16)),
                                        static_cast<uint8_t>(17 * ((cell * 7) % 16)),
                                        static_cast<uint8_t>(17 * ((cell * 11 + 3) % 16))};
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
