// A picture's hash is written into theme files and read back on other machines, by other builds:
// its value for given words is part of the file format, not a detail of this build.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "pixels/PictureHash.h"

namespace tessel {
namespace {

constexpr uint32_t kArgb4444 = 0x1444;

// An ARGB4444 picture whose word at (x, y) is 0x0101 * (y * width + x + 1), each row followed by
// `padding` bytes of 0xEE that no row owns.
class NumberedPicture {
public:
    NumberedPicture(uint32_t width, uint32_t height, uint32_t padding = 0) {
        const uint32_t stride = 2 * width + padding;
        m_bytes.assign(size_t{stride} * height, 0xEE);
        for (uint32_t y = 0; y < height; ++y) {
            for (uint32_t x = 0; x < width; ++x) {
                const auto number = static_cast<uint8_t>(y * width + x + 1);
                m_bytes[size_t{y} * stride + 2 * x] = number;
                m_bytes[size_t{y} * stride + 2 * x + 1] = number;
            }
        }
        m_record.format = kArgb4444;
        m_record.width = width;
        m_record.height = height;
        m_record.stride = static_cast<uint16_t>(stride);
        m_record.pixels = m_bytes.data();
        m_record.pixelWordsInBuffer = true;
    }
    uint64_t Hash() const { return HashOfPictureWords(m_record); }

private:
    std::vector<uint8_t> m_bytes;
    ImageRecord m_record;
};

// Taken from this build once, so that a change to the mixing, the steps or the tail fails here
// before it makes every theme file written so far match nothing.
TEST(PictureHash, KeepsTheValuesThatThemeFilesCarry) {
    const struct {
        uint32_t width, height;
        uint64_t hash;
        const char* what;
    } cases[] = {
        {1, 1, 0x17E384544C2ED003ull, "one word: a tail alone"},
        {3, 1, 0xBAF913C4A3066CAFull, "three words: the longest tail"},
        {4, 1, 0xF41978A132BFFFC6ull, "four words: one whole step and an empty tail"},
        {5, 2, 0xF4626F6BEB762674ull, "five words a row: a step and a tail, in each of two rows"},
        {8, 3, 0x14C9211B0B67DCECull, "eight words a row: two whole steps a row"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NumberedPicture(c.width, c.height).Hash(), c.hash) << c.what;
    }
}

TEST(PictureHash, LeavesOutThePaddingBetweenRows) {
    EXPECT_EQ(NumberedPicture(3, 4, 6).Hash(), NumberedPicture(3, 4).Hash());
    EXPECT_EQ(NumberedPicture(4, 2, 2).Hash(), NumberedPicture(4, 2).Hash());
}

}  // namespace
}  // namespace tessel
