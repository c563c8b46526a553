/*
 * Checks that two error-diffusion encoders write the same bytes from the same pixels, taking the
 * pixel-by-pixel one as the reference. Each drawing is rendered at each size, and the result is
 * encoded under each set of channel bits into two freshly filled buffers, which are then compared
 * whole, row padding included. The drawings depend only on position and size, so a failure repeats
 * exactly from the name, size and bits in its message.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/ImageRecord.h"
#include "pixels/ArgbPixels.h"
#include "pixels/StepEncoding.h"

namespace tessel {
namespace {

// A small, fixed noise: the same pictures on every run.
uint8_t Noise(uint32_t x, uint32_t y, uint32_t salt) {
    uint32_t h = x * 374761393u + y * 668265263u + salt * 2246822519u;
    // Unsigned arithmetic wraps, so overflow here is well defined. The result is the top byte
    // because the multiplications carry their mixing upwards.
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<uint8_t>(h >> 24);
}

// The record points into `bytes`, so the two must stay together. Moving a Words keeps the vector's
// buffer and the pointer valid, but a copy's record would still point at the original's buffer.
struct Words {
    std::vector<uint8_t> bytes;
    ImageRecord record;
};

// Words of `width` x `height` with two spare bytes after each row, which neither encoder may
// touch.
Words BlankWords(uint32_t width, uint32_t height) {
    Words words;
    const uint32_t stride = width * 2 + 2;
    // Both buffers start with the same filler, so a stray write into the padding shows up as a
    // difference. A 3 x 3 picture has a stride of 8 and takes 26 bytes.
    words.bytes.assign(size_t{stride} * height + 2, 0xA5);
    words.record.width = width;
    words.record.height = height;
    words.record.stride = static_cast<uint16_t>(stride);
    words.record.pixels = words.bytes.data();
    words.record.pixelWordsInBuffer = true;
    return words;
}

// Where two runs of words first differ, or -1 where they do not: the place is what helps.
ptrdiff_t FirstDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // The four-iterator form stops at the shorter run, so a difference in length alone is reported
    // at the shorter one's end. The result is a byte offset: with a stride of 8, 18 is row 2, x 1.
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end());
    return inA == a.end() && inB == b.end() ? -1 : inA - a.begin();
}

using Drawing = std::function<Argb8(uint32_t x, uint32_t y, uint32_t width, uint32_t height)>;

TEST(DiffusionVector, MatchesThePixelByPixelDiffusionByteForByte) {
    const Drawing noise = [](uint32_t x, uint32_t y, uint32_t, uint32_t) {
        return Argb8{Noise(x, y, 1), Noise(x, y, 2), Noise(x, y, 3), Noise(x, y, 4)};
    };
    // Opaque in the middle, fading to fully transparent at every edge, as an icon is.
    const Drawing transparentEdges = [](uint32_t x, uint32_t y, uint32_t width, uint32_t height) {
        const uint32_t edge = std::min({x, y, width - 1 - x, height - 1 - y});
        // Alpha climbs 0, 60, 120, 255 from the edge inwards. Small pictures never reach 255: 7 x
        // 5 peaks at 120, while 101 x 7 is opaque only along its middle row.
        const auto alpha = static_cast<uint8_t>(edge >= 3 ? 255 : edge * 60);
        return Argb8{alpha, static_cast<uint8_t>(x * 255 / width), Noise(x, y, 5),
                     static_cast<uint8_t>(y * 255 / height)};
    };
    // Runs of 0 and 255 with noise between, so that the error pushes values past either end.
    const Drawing extremes = [](uint32_t x, uint32_t y, uint32_t, uint32_t) {
        const uint8_t band = (x / 3 + y) % 3 == 0 ? 0 : (x / 3 + y) % 3 == 1 ? 255 : Noise(x, y, 6);
        return Argb8{Noise(x, y, 7) < 40 ? uint8_t{0} : band, band,
                     static_cast<uint8_t>(255 - band), Noise(x, y, 8)};
    };
    const Drawing smoothRamp = [](uint32_t x, uint32_t y, uint32_t width, uint32_t) {
        return Argb8{255, static_cast<uint8_t>(x * 256 / width), static_cast<uint8_t>(y * 7),
                     static_cast<uint8_t>((x + y) * 3)};
    };
    // Patches of colours the format stores exactly, which spread no error, among noise that does.
    const auto storedAmongNoise = [](ChannelBits bits) {
        // `bits` is captured by value because the returned drawing outlives this call.
        return [bits](uint32_t x, uint32_t y, uint32_t, uint32_t) {
            if ((x / 4 + y / 3) % 2 == 0) {
                return Argb8{Noise(x, y, 12), Noise(x, y, 13), Noise(x, y, 14), Noise(x, y, 15)};
            }
            const auto level = [&](unsigned channelBits, uint32_t salt) {
                // Keeps the top bits of the noise as a step and widens it to its exact level: with
                // 4 bits, noise 0x9C gives step 9, level 153. A channel without bits takes 255.
                return channelBits == 0
                           ? uint8_t{255}
                           : StepLevel(channelBits, Noise(x, y, salt) >> (8 - channelBits));
            };
            return Argb8{level(bits.alpha, 16), level(bits.red, 17), level(bits.green, 18),
                         level(bits.blue, 19)};
        };
    };
    const Drawing transparent = [](uint32_t x, uint32_t y, uint32_t, uint32_t) {
        return Argb8{0, Noise(x, y, 9), Noise(x, y, 10), Noise(x, y, 11)};
    };
    const struct {
        const char* name;
        Drawing drawing;
    } drawings[] = {{"noise", noise},
                    {"transparent edges", transparentEdges},
                    {"extremes", extremes},
                    {"smooth ramp", smoothRamp},
                    {"fully transparent", transparent},
                    {"ARGB4444 colours among noise", storedAmongNoise({4, 4, 4, 4})},
                    {"RGB565 colours among noise", storedAmongNoise({0, 5, 6, 5})}};
    // In the one-pixel-wide sizes a pixel has no neighbour in its row to pass error to.
    const struct {
        uint32_t width, height;
    } sizes[] = {{1, 1}, {1, 9}, {2, 3}, {3, 3}, {7, 5}, {33, 4}, {101, 7}, {176, 13}, {509, 301}};
    const ChannelBits formats[] = {{4, 4, 4, 4}, {0, 5, 6, 5}, {1, 5, 5, 5}, {8, 8, 8, 8}};

    for (const auto& drawing : drawings) {
        for (const auto& size : sizes) {
            const ArgbPixels pixels =
                ArgbPixels::Drawn(size.width, size.height, [&](uint32_t x, uint32_t y) {
                    return drawing.drawing(x, y, size.width, size.height);
                });
            // Every drawing goes through every format, so colours exact in one can be inexact in
            // another: ARGB4444's level 17 falls between 16 and 24 in five bits.
            for (const ChannelBits& bits : formats) {
                Words vector = BlankWords(size.width, size.height);
                Words reference = BlankWords(size.width, size.height);
                EncodeDiffusedWith(bits, pixels, vector.record);
                EncodeDiffusedPixelByPixel(bits, pixels, reference.record);
                EXPECT_EQ(FirstDifference(vector.bytes, reference.bytes), -1)
                    << drawing.name << ", " << size.width << " x " << size.height << ", bits "
                    << int{bits.alpha} << int{bits.red} << int{bits.green} << int{bits.blue};
            }
        }
    }
}

}  // namespace
}  // namespace tessel
