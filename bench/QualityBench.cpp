// How true each colour conversion mode keeps the colours, on a small generated set (grey and
// colour ramps, a smooth photograph-like field, flat artwork in exact ARGB4444 colours and in
// exact RGB565 colours, soft alpha edges), for each picture format. Not a test: the figures go to
// bench/ratios.txt as counters of one run each, beside the import times of each mode in png_bench.
//   bias          mean of (shown - source) of the channel where it is largest, over the stored
//                 colour channels and alpha where the source has any below opaque, in 8-bit
//                 levels: taken per channel, so that red made darker and blue made lighter do
//                 not cancel
//   abs_bias      its size, for the goal
//   block_error   mean |average of a 4 x 4 block shown - the same of the source|: what the eye
//                 sees of a dither
//   exact_changed share of the pixels whose source the format stores exactly that come out
//                 otherwise
//   exact_pixels  how many pixels of the source the format stores exactly: exact_changed over
//                 none of them says nothing

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <unordered_set>

#include "ConversionSamples.h"

namespace {

using namespace tessel;
using namespace tessel::bench;

constexpr uint32_t kBlock = 4;
constexpr size_t kChannels = 4;

// The colours a format stores exactly: what its own decoder shows of some word, alpha left out
// where the format keeps none. Taken from the decoder, not from the encoder's steps, so that an
// encoder whose steps drift from what the decoder shows changes these colours and is seen to.
class ExactColours {
public:
    explicit ExactColours(const PictureFormatDescriptor& format) : m_keepsAlpha(format.HasAlpha()) {
        for (uint32_t word = 0; word <= 0xFFFF; ++word) {
            const uint8_t bytes[2] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8)};
            Argb8 pixel;
            format.decodeRow(bytes, 1, &pixel);
            m_colours.insert(Key(pixel.alpha, pixel.red, pixel.green, pixel.blue));
        }
    }
    bool Contains(const uint8_t* argb) const {
        return m_colours.count(Key(argb[0], argb[1], argb[2], argb[3])) != 0;
    }

private:
    uint32_t Key(uint8_t alpha, uint8_t red, uint8_t green, uint8_t blue) const {
        return uint32_t{m_keepsAlpha ? alpha : uint8_t{255}} << 24 | uint32_t{red} << 16 |
               uint32_t{green} << 8 | blue;
    }
    bool m_keepsAlpha;
    std::unordered_set<uint32_t> m_colours;
};

struct Quality {
    double bias = 0;
    double blockError = 0;
    double exactChanged = 0;
    size_t exactPixels = 0;
};

Quality Measure(const ArgbPixels& source, const ArgbPixels& shown,
                const PictureFormatDescriptor& format, const ExactColours& exactColours) {
    // Alpha counts where the format keeps it and the source has any below opaque; elsewhere it is
    // exact in every mode and would only thin the colours' figures.
    bool translucent = false;
    for (size_t i = 0; i < size_t{source.width} * source.height && !translucent; ++i) {
        translucent = source.bytes[i * kChannels] != 255;
    }
    const size_t first = format.HasAlpha() && translucent ? 0 : 1;
    Quality quality;
    double sums[kChannels] = {};
    size_t exact = 0;
    size_t exactChanged = 0;
    for (uint32_t y = 0; y < source.height; ++y) {
        for (uint32_t x = 0; x < source.width; ++x) {
            const uint8_t* a = source.Row(y) + size_t{x} * kChannels;
            const uint8_t* b = shown.Row(y) + size_t{x} * kChannels;
            bool changed = false;
            for (size_t channel = first; channel < kChannels; ++channel) {
                sums[channel] += int{b[channel]} - int{a[channel]};
                changed = changed || a[channel] != b[channel];
            }
            if (exactColours.Contains(a)) {
                ++exact;
                exactChanged += changed ? 1 : 0;
            }
        }
    }
    const double pixels = static_cast<double>(source.width) * source.height;
    for (size_t channel = first; channel < kChannels; ++channel) {
        const double bias = sums[channel] / pixels;
        if (std::fabs(bias) > std::fabs(quality.bias)) {
            quality.bias = bias;
        }
    }
    quality.exactChanged = exact == 0 ? 0 : static_cast<double>(exactChanged) / exact;
    quality.exactPixels = exact;

    double blockSum = 0;
    size_t blocks = 0;
    for (uint32_t by = 0; by + kBlock <= source.height; by += kBlock) {
        for (uint32_t bx = 0; bx + kBlock <= source.width; bx += kBlock) {
            for (size_t channel = first; channel < kChannels; ++channel) {
                double difference = 0;
                for (uint32_t y = by; y < by + kBlock; ++y) {
                    for (uint32_t x = bx; x < bx + kBlock; ++x) {
                        const size_t at = size_t{x} * kChannels + channel;
                        difference += int{shown.Row(y)[at]} - int{source.Row(y)[at]};
                    }
                }
                blockSum += std::fabs(difference / (kBlock * kBlock));
                ++blocks;
            }
        }
    }
    quality.blockError = blockSum / blocks;
    return quality;
}

void RegisterQualityBenchmarks() {
    static const std::vector<Sample> samples = ConversionSamples();
    for (const Sample& sample : samples) {
        for (const PictureFormatDescriptor& format : AllPictureFormats()) {
            for (const DitherMode mode : kDitherModes) {
                const std::string name = std::string("BM_Quality/") + sample.name + "/" +
                                         format.name + "/" + DitherModeName(mode);
                benchmark::RegisterBenchmark(
                    name.c_str(),
                    [&sample, &format, mode](benchmark::State& state) {
                        const ExactColours exactColours(format);
                        Quality quality;
                        for (auto _ : state) {
                            const ArgbPixels shown = Converted(sample.pixels, format, mode);
                            quality = Measure(sample.pixels, shown, format, exactColours);
                        }
                        state.counters["bias"] = quality.bias;
                        state.counters["abs_bias"] = std::fabs(quality.bias);
                        state.counters["block_error"] = quality.blockError;
                        state.counters["exact_changed"] = quality.exactChanged;
                        state.counters["exact_pixels"] = static_cast<double>(quality.exactPixels);
                    })
                    ->Iterations(1)
                    ->Unit(benchmark::kMillisecond);
            }
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RegisterQualityBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
