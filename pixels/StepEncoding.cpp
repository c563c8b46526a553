#include "pixels/StepEncoding.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <utility>
#include <vector>

#include "model/ByteOrder.h"
#include "pixels/Argb4444.h"

namespace tessel {

namespace {

constexpr unsigned kMaxBits = 8;
constexpr unsigned kLevels = 256;
constexpr unsigned kPatternSide = 4;
constexpr unsigned kPatternCells = kPatternSide * kPatternSide;
constexpr unsigned kChannels = 4;
constexpr uint8_t kTransparentStep = 0;

// For one bit count, the answers of every conversion for every 8-bit value.
struct ChannelSteps {
    uint8_t level[kLevels];         // the 8-bit value of each step
    uint8_t nearest[kLevels];       // the step nearest each value
    uint8_t nearestLevel[kLevels];  // and its value
    // The step of each value at each cell of the 4 x 4 pattern, the cell numbered as the
    // classic dither table is.
    uint8_t ordered[kPatternCells][kLevels];
};

unsigned WidenByRepeating(unsigned bits, unsigned step) {
    unsigned level = 0;
    for (int shift = static_cast<int>(kMaxBits - bits); shift > -static_cast<int>(bits);
         shift -= static_cast<int>(bits)) {
        level |= shift >= 0 ? step << shift : step >> -shift;
    }
    return level & 0xFF;
}

// A value between two steps goes up where its place between them, as a fraction of the gap,
// passes the cell's threshold (entry t of the dither table stands for (t - 1/2) / 16): over the
// 16 cells the steps then average to the value, and a value on a step stays there.
uint8_t OrderedStep(const ChannelSteps& steps, unsigned maxStep, unsigned value,
                    unsigned threshold) {
    unsigned lower = 0;
    while (lower < maxStep && steps.level[lower + 1] <= value) {
        ++lower;
    }
    if (lower == maxStep || steps.level[lower] == value) {
        return static_cast<uint8_t>(lower);
    }
    const unsigned gap = steps.level[lower + 1] - steps.level[lower];
    const unsigned above = value - steps.level[lower];
    const bool up = 2 * kPatternCells * above > (2 * threshold - 1) * gap;
    return static_cast<uint8_t>(lower + (up ? 1 : 0));
}

ChannelSteps BuildSteps(unsigned bits) {
    ChannelSteps steps{};
    const unsigned maxStep = (1u << bits) - 1;
    for (unsigned step = 0; step <= maxStep; ++step) {
        steps.level[step] = static_cast<uint8_t>(WidenByRepeating(bits, step));
    }
    for (unsigned value = 0; value < kLevels; ++value) {
        unsigned best = 0;
        for (unsigned step = 1; step <= maxStep; ++step) {
            const int distance =
                std::abs(static_cast<int>(steps.level[step]) - static_cast<int>(value));
            if (distance <=
                std::abs(static_cast<int>(steps.level[best]) - static_cast<int>(value))) {
                best = step;
            }
        }
        steps.nearest[value] = static_cast<uint8_t>(best);
        steps.nearestLevel[value] = steps.level[best];
        for (unsigned cell = 0; cell < kPatternCells; ++cell) {
            steps.ordered[cell][value] = OrderedStep(steps, maxStep, value, DitherTable[cell]);
        }
    }
    return steps;
}

const ChannelSteps& StepsOf(unsigned bits) {
    assert(bits >= 1 && bits <= kMaxBits);
    static const std::array<ChannelSteps, kMaxBits> all = [] {
        std::array<ChannelSteps, kMaxBits> built{};
        for (unsigned bits = 1; bits <= kMaxBits; ++bits) {
            built[bits - 1] = BuildSteps(bits);
        }
        return built;
    }();
    return all[bits - 1];
}

// Per channel A, R, G, B of a format: its steps and where its bits sit in the word. A channel the
// word does not keep gets steps that are all 0, so that every pixel takes the same branch-free
// path whatever its format.
struct ChannelPlan {
    const ChannelSteps* steps[kChannels];
    unsigned shift[kChannels];
    bool stored[kChannels];
    bool keepsAlpha;
};

ChannelPlan PlanOf(const ChannelBits& bits) {
    static const ChannelSteps kNoSteps{};
    const unsigned perChannel[kChannels] = {bits.alpha, bits.red, bits.green, bits.blue};
    ChannelPlan plan{};
    unsigned shift = 0;
    for (unsigned channel = kChannels; channel-- > 0;) {
        plan.steps[channel] = perChannel[channel] != 0 ? &StepsOf(perChannel[channel]) : &kNoSteps;
        plan.shift[channel] = shift;
        plan.stored[channel] = perChannel[channel] != 0;
        shift += perChannel[channel];
    }
    plan.keepsAlpha = bits.alpha != 0;
    return plan;
}

unsigned PatternCell(uint32_t x, uint32_t y) {
    return (y % kPatternSide) + kPatternSide * (x % kPatternSide);
}

// The ordered steps of one row of the pattern: per column of the pattern, per channel.
struct OrderedRow {
    const uint8_t* table[kPatternSide][kChannels];
};

OrderedRow OrderedRowOf(const ChannelPlan& plan, uint32_t y) {
    OrderedRow row{};
    for (uint32_t column = 0; column < kPatternSide; ++column) {
        for (unsigned channel = 0; channel < kChannels; ++channel) {
            row.table[column][channel] = plan.steps[channel]->ordered[PatternCell(column, y)];
        }
    }
    return row;
}

uint16_t OrderedWord(const ChannelPlan& plan, const uint8_t* const (&tables)[kChannels],
                     const uint8_t* argb) {
    unsigned word = 0;
    for (unsigned channel = 0; channel < kChannels; ++channel) {
        word |= unsigned{tables[channel][argb[channel]]} << plan.shift[channel];
    }
    return static_cast<uint16_t>(word);
}

uint16_t NearestWord(const ChannelPlan& plan, const uint8_t* argb) {
    unsigned word = 0;
    for (unsigned channel = 0; channel < kChannels; ++channel) {
        word |= unsigned{plan.steps[channel]->nearest[argb[channel]]} << plan.shift[channel];
    }
    return static_cast<uint16_t>(word);
}

// Whether every channel the word keeps is one of its steps: the word stores the pixel exactly.
bool IsStoredExactly(const ChannelPlan& plan, const uint8_t* argb) {
    for (unsigned channel = 0; channel < kChannels; ++channel) {
        if (plan.stored[channel] &&
            plan.steps[channel]->nearestLevel[argb[channel]] != argb[channel]) {
            return false;
        }
    }
    return true;
}

uint8_t* RowWords(ImageRecord& picture, uint32_t y) {
    return picture.pixels + picture.WordOffset(0, y);
}

void CheckSizes(const ArgbPixels& pixels, const ImageRecord& picture) {
    assert(pixels.width == picture.width && pixels.height == picture.height);
    (void)pixels;
    (void)picture;
}

// Each pixel's word from its own A, R, G, B bytes and place alone.
template <typename WordOf>
void EncodeEachPixel(const ArgbPixels& pixels, ImageRecord& picture, WordOf wordOf) {
    CheckSizes(pixels, picture);
    for (uint32_t y = 0; y < picture.height; ++y) {
        const uint8_t* argb = pixels.Row(y);
        uint8_t* words = RowWords(picture, y);
        for (uint32_t x = 0; x < picture.width; ++x) {
            WriteLe16(words, size_t{x} * 2, wordOf(argb, x, y));
            argb += kChannels;
        }
    }
}

// Floyd and Steinberg's weights, in sixteenths: ahead in the row, then behind, below and ahead
// in the row below.
constexpr float kAhead = 7.0f / 16;
constexpr float kBehindBelow = 3.0f / 16;
constexpr float kBelow = 5.0f / 16;
constexpr float kAheadBelow = 1.0f / 16;

}  // namespace

uint8_t StepLevel(unsigned bits, unsigned step) {
    return StepsOf(bits).level[step];
}

void EncodeOrderedWith(const ChannelBits& bits, const ArgbPixels& pixels, ImageRecord& picture) {
    const ChannelPlan plan = PlanOf(bits);
    OrderedRow row = OrderedRowOf(plan, 0);
    EncodeEachPixel(pixels, picture, [&](const uint8_t* argb, uint32_t x, uint32_t y) {
        if (x == 0) {
            row = OrderedRowOf(plan, y);
        }
        return OrderedWord(plan, row.table[x % kPatternSide], argb);
    });
}

void EncodeNearestWith(const ChannelBits& bits, const ArgbPixels& pixels, ImageRecord& picture) {
    const ChannelPlan plan = PlanOf(bits);
    EncodeEachPixel(pixels, picture, [&plan](const uint8_t* argb, uint32_t, uint32_t) {
        return NearestWord(plan, argb);
    });
}

// Serpentine: every other row runs right to left, so that the error does not pile up towards
// one side. Each row's error buffers have a spare pixel at either end, so that the kernel needs
// no test at the picture's edges. A pixel stored fully transparent spreads no colour error: its
// colour is never seen, and spreading it would tint its visible neighbours. A pixel the word
// stores exactly is stored as it is and spreads nothing: flat artwork among dithered areas stays
// flat, and a picture loaded back from its own export comes back unchanged.
//
// Every pixel waits for the error of the one before it, so this is the slowest of the modes
// (about 1.8 x classic on a 1024 x 1024 photograph). Doing the four channels of a pixel in one
// SSE2 vector saved 13 to 16 % of a diffusion import's time ("Importing a 1024 x 1024 photograph
// into ARGB4444, diffusion vs classic" and its neighbours), too little for a second copy of the
// kernel.
void EncodeDiffusedWith(const ChannelBits& bits, const ArgbPixels& pixels, ImageRecord& picture) {
    CheckSizes(pixels, picture);
    const ChannelPlan plan = PlanOf(bits);
    const size_t slots = (size_t{picture.width} + 2) * kChannels;
    std::vector<float> current(slots, 0.0f);
    std::vector<float> below(slots, 0.0f);
    for (uint32_t y = 0; y < picture.height; ++y) {
        std::fill(below.begin(), below.end(), 0.0f);
        const bool rightward = y % 2 == 0;
        const uint8_t* row = pixels.Row(y);
        uint8_t* words = RowWords(picture, y);
        // The error for the next pixel of the row stays in registers: through memory, each pixel
        // would wait for the store of the one before.
        float carried[kChannels] = {};
        for (uint32_t i = 0; i < picture.width; ++i) {
            const uint32_t x = rightward ? i : picture.width - 1 - i;
            const uint8_t* argb = row + size_t{x} * kChannels;
            const size_t here = (size_t{x} + 1) * kChannels;
            float error[kChannels] = {};
            unsigned word = 0;
            if (IsStoredExactly(plan, argb)) {
                word = NearestWord(plan, argb);
            } else {
                for (unsigned channel = 0; channel < kChannels; ++channel) {
                    const ChannelSteps& steps = *plan.steps[channel];
                    const float wanted =
                        std::clamp(argb[channel] + current[here + channel] + carried[channel], 0.0f,
                                   static_cast<float>(kLevels - 1));
                    const unsigned rounded = static_cast<unsigned>(wanted + 0.5f);
                    error[channel] = wanted - steps.nearestLevel[rounded];
                    word |= unsigned{steps.nearest[rounded]} << plan.shift[channel];
                }
                if (plan.keepsAlpha && (word >> plan.shift[0]) == kTransparentStep) {
                    std::fill(error + 1, error + kChannels, 0.0f);
                }
            }
            WriteLe16(words, size_t{x} * 2, static_cast<uint16_t>(word));
            const size_t ahead = rightward ? here + kChannels : here - kChannels;
            const size_t behind = rightward ? here - kChannels : here + kChannels;
            for (unsigned channel = 0; channel < kChannels; ++channel) {
                carried[channel] = error[channel] * kAhead;
                below[behind + channel] += error[channel] * kBehindBelow;
                below[here + channel] += error[channel] * kBelow;
                below[ahead + channel] += error[channel] * kAheadBelow;
            }
        }
        std::swap(current, below);
    }
}

}  // namespace tessel
