#include "pixels/StepEncoding.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "model/ByteOrder.h"
#include "pixels/Argb4444.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
void EncodeDiffusedPixelByPixel(const ChannelBits& bits, const ArgbPixels& pixels,
                                ImageRecord& picture) {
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

namespace tessel {

#if defined(__SSE2__)

namespace {

// What the vector path looks up per channel for a rounded value: the level it stands for and its
// step already in place in the word.
struct VectorSteps {
    float level[kChannels][kLevels];
    uint16_t word[kChannels][kLevels];
};

VectorSteps VectorStepsOf(const ChannelPlan& plan) {
    VectorSteps steps{};
    for (unsigned channel = 0; channel < kChannels; ++channel) {
        for (unsigned value = 0; value < kLevels; ++value) {
            steps.level[channel][value] = plan.steps[channel]->nearestLevel[value];
            steps.word[channel][value] =
                static_cast<uint16_t>(plan.steps[channel]->nearest[value] << plan.shift[channel]);
        }
    }
    return steps;
}

__m128 PixelChannels(const uint8_t* argb) {
    int32_t packed;
    std::memcpy(&packed, argb, sizeof packed);
    const __m128i zero = _mm_setzero_si128();
    const __m128i bytes = _mm_cvtsi32_si128(packed);
    return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
}

}  // namespace

// The four channels of a pixel are one vector of floats, and each lane does exactly the
// operations of the pixel-by-pixel diffusion in the same order, so the words are the same to the
// bit. What the row below receives is summed in registers, in the order the pixel-by-pixel
// diffusion adds it, and stored once.
void EncodeDiffusedWith(const ChannelBits& bits, const ArgbPixels& pixels, ImageRecord& picture) {
    CheckSizes(pixels, picture);
    const ChannelPlan plan = PlanOf(bits);
    const std::unique_ptr<VectorSteps> steps = std::make_unique<VectorSteps>(VectorStepsOf(plan));
    const size_t slots = (size_t{picture.width} + 2) * kChannels;
    std::vector<float> current(slots, 0.0f);
    std::vector<float> below(slots, 0.0f);
    const __m128 zero = _mm_setzero_ps();
    const __m128 highest = _mm_set1_ps(static_cast<float>(kLevels - 1));
    const __m128 half = _mm_set1_ps(0.5f);
    const __m128 ahead = _mm_set1_ps(kAhead);
    const __m128 behindBelow = _mm_set1_ps(kBehindBelow);
    const __m128 straightBelow = _mm_set1_ps(kBelow);
    const __m128 aheadBelow = _mm_set1_ps(kAheadBelow);
    const __m128 alphaOnly = _mm_castsi128_ps(_mm_setr_epi32(-1, 0, 0, 0));
    const unsigned alphaShift = plan.shift[0];
    for (uint32_t y = 0; y < picture.height; ++y) {
        const bool rightward = y % 2 == 0;
        const ptrdiff_t step = rightward ? kChannels : -static_cast<ptrdiff_t>(kChannels);
        const uint8_t* row = pixels.Row(y);
        uint8_t* words = RowWords(picture, y);
        // Below the pixel before and below this one, each with what the pixels before gave it;
        // every slot of the row below is stored once, so it needs no clearing.
        __m128 belowBehind = zero;
        __m128 belowHere = zero;
        __m128 carried = zero;
        const uint32_t first = rightward ? 0 : picture.width - 1;
        float* belowRow = below.data();
        for (uint32_t i = 0; i < picture.width; ++i) {
            const uint32_t x = rightward ? first + i : first - i;
            const size_t here = (size_t{x} + 1) * kChannels;
            const uint8_t* argb = row + size_t{x} * kChannels;
            unsigned word = 0;
            __m128 error = zero;
            if (IsStoredExactly(plan, argb)) {
                word = NearestWord(plan, argb);
            } else {
                const __m128 wanted = _mm_min_ps(
                    _mm_max_ps(_mm_add_ps(_mm_add_ps(PixelChannels(argb),
                                                     _mm_loadu_ps(current.data() + here)),
                                          carried),
                               zero),
                    highest);
                const __m128i rounded = _mm_cvttps_epi32(_mm_add_ps(wanted, half));
                const int r0 = _mm_cvtsi128_si32(rounded);
                const int r1 = _mm_cvtsi128_si32(_mm_shuffle_epi32(rounded, 1));
                const int r2 = _mm_cvtsi128_si32(_mm_shuffle_epi32(rounded, 2));
                const int r3 = _mm_cvtsi128_si32(_mm_shuffle_epi32(rounded, 3));
                word = steps->word[0][r0] | steps->word[1][r1] | steps->word[2][r2] |
                       steps->word[3][r3];
                error = _mm_sub_ps(wanted, _mm_setr_ps(steps->level[0][r0], steps->level[1][r1],
                                                       steps->level[2][r2], steps->level[3][r3]));
                if (plan.keepsAlpha && (word >> alphaShift) == kTransparentStep) {
                    error = _mm_and_ps(error, alphaOnly);
                }
            }
            WriteLe16(words, size_t{x} * 2, static_cast<uint16_t>(word));
            carried = _mm_mul_ps(error, ahead);
            _mm_storeu_ps(belowRow + here - step,
                          _mm_add_ps(belowBehind, _mm_mul_ps(error, behindBelow)));
            belowBehind = _mm_add_ps(belowHere, _mm_mul_ps(error, straightBelow));
            belowHere = _mm_add_ps(zero, _mm_mul_ps(error, aheadBelow));
        }
        // The last pixel's own slot and the spare slot past it.
        const size_t last = (size_t{rightward ? picture.width - 1 : 0} + 1) * kChannels;
        if (picture.width > 0) {
            _mm_storeu_ps(belowRow + last, belowBehind);
            _mm_storeu_ps(belowRow + last + step, belowHere);
        }
        std::swap(current, below);
    }
}

#else

void EncodeDiffusedWith(const ChannelBits& bits, const ArgbPixels& pixels, ImageRecord& picture) {
    EncodeDiffusedPixelByPixel(bits, pixels, picture);
}

#endif

}  // namespace tessel
